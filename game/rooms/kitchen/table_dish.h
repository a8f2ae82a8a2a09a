#pragma once

#include <array>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class SortingOrderObject;

/// A dish on the kitchen table: held, the tray's next outline of its kind blinks; let go over
/// the tray it snaps into that slot, anywhere else it flies back to where it was picked up.
class TableObject : public CommonControlObject {
public:
    enum class ObjectType { Plate = 0, Spoon = 1, Cup = 2, Bowl = 3 };
    static constexpr float kReturnSeconds = 0.3f;

    ObjectType type = ObjectType::Plate;
    engine::Ref<engine::SpriteRenderer> rendererObj;
    engine::Vec3 _positionOrg{};
    engine::Quat _rotationOrg{};
    engine::Ref<SortingOrderObject> _sortingOrder;

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    /// Input off, without the release step.
    using CommonControlObject::Inactivate;
    void Inactivate();
    /// Whether it is on its way back to where it was picked up.
    bool IsReturning() const { return returnFlight_.IsActive(); }

private:
    void FlyBack();

    engine::Tween returnFlight_;
};

/// The tray beside the table: a row of dotted outlines per dish kind, filled in order.
class Tray : public engine::Component {
public:
    static constexpr engine::Vec3 kShown{4.66f, 0, 0};
    static constexpr engine::Vec3 kHidden{10, 0, 0};
    static constexpr float kSlideSeconds = 0.7f;
    static constexpr float kSnapSeconds = 0.1f;

    std::vector<engine::Ref<engine::SpriteRenderer>> listDotLinePlate;
    std::vector<engine::Ref<engine::SpriteRenderer>> listDotLineBowl;
    std::vector<engine::Ref<engine::SpriteRenderer>> listDotLineSpoon;
    std::vector<engine::Ref<engine::SpriteRenderer>> listDotLineCup;
    /// Dishes of each kind on the tray, by the kind's value.
    std::array<int, 4> _listObjectCount{};

    /// The appear sound, then the slide to (4.66, 0) in 0.7 s, OutBack.
    engine::Tween Show();
    /// The disappear sound, then the slide to (10, 0) in 0.7 s, InBack.
    engine::Tween Hide();
    /// The kind's next free outline shows and blinks; throws out_of_range("type") for a bad kind.
    void ShowDotLine(TableObject::ObjectType type);
    /// Every outline hidden.
    void HideDotLine();
    /// Takes the dish into its kind's next slot; the tenth (or the last on the table) starts the wipe.
    void PutObject(TableObject& obj);
    /// More than nine dishes are on the tray.
    bool IsFinish() const;
    /// The outlines of a kind, in filling order.
    const std::vector<engine::Ref<engine::SpriteRenderer>>& DotLines(TableObject::ObjectType type) const;

private:
    static int OrderOnTray(TableObject::ObjectType type, int n);
    int Total() const;
};
