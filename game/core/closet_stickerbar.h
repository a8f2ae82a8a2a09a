#pragma once

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/tween/tween.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/core/scrolling_tray.h"
#include "game/core/scrolling_tray_item.h"

class ClosetSticker;

/// The closet's item bar. It blocks with its own input switches (the tray's and every item's
/// together), slides in and out with its InOutObject, and keeps its hint pulse so the scene
/// can kill it with its own hint.
class ClosetStickerbar : public ScrollingTray {
public:
    static constexpr float kSlowSpeed = 0.8f;
    static constexpr float kMoveInSeconds = 0.5f;
    /// Items with a smaller index are clothes (they go on hangers).
    static constexpr int kClothesBelow = 5;

    engine::Ref<InOutObject> inOutObject;
    engine::Tween seqNontouch;
    /// The closet scene's guide for clothes (true) or for the other items, shown at a press.
    std::function<void(bool clothes)> showGuide;
    std::function<void()> hideGuide;
    /// Whether the place under the item at release takes it (its kind, not yet done).
    std::function<bool(ClosetSticker& item, engine::Object& place)> accepts;
    /// The put sequence of an accepted item onto its place.
    std::function<engine::Tween(ClosetSticker& item, engine::Object& place)> put;

    ClosetSticker* Sticker(int position) const;
    /// The row "bedroom_3_bar_appear", then the slide in.
    engine::Tween MoveIn();
    /// Input off (the tray's with a release), the row "bedroom_3_bar_disappear", the slide out.
    engine::Tween MoveOut();
    /// The guide sound and the pulse, kept in seqNontouch.
    engine::Tween SetNontouchStickerbar();
    /// Completes the kept pulse.
    void KillNonTouchStickerBar();
    /// The tray's input (with a release when asked) and every item's without.
    void Inactivate(bool bReleased) override;
    void Activate() override;

    float SlowSpeed() const override { return kSlowSpeed; }
    void Unblock() override { Activate(); }
    void BlockForSettling() override { Inactivate(false); }
    void OnSettled() override;
    void PlayGuideSound() override;
    /// Around the entry's current scale.
    engine::Vec3 PulseScale(const engine::Object& entry) const override { return entry.LocalScale(); }

protected:
    void StartAdditional() override;
    void OnBodyPressed() override;
    void OnBodyReleased() override;
};

/// An item on the closet bar, drawn through its RenderingObject; it grows around its own
/// resting scale.
class ClosetSticker : public ScrollingTrayItem {
public:
    engine::Ref<RenderingObject> renderingObject;
    engine::Vec3 restScale = engine::Vec3::One();

    void SetMaskInteraction(engine::MaskInteraction mask) override;
    engine::Vec3 RestScale() const override { return restScale; }

protected:
    void StartAdditional() override;
    void OnPressExtras() override;
    void OnPullOutExtras() override;
    void PrepareRelease() override;
    bool TryPlace(engine::Object& place) override;
    void AfterReleaseOutcome() override;
    void OnReturnStarted() override;
    void PutBackOrder() override;
    void OnReturnLanded() override;

private:
    ClosetStickerbar* Tray() const;
};
