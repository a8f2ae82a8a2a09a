#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

/// A kitchen item lying on the tray: held, it makes its shelf place pulse; let go over a place
/// of its kind with a free slot it goes there, anywhere else it flies back to where it was
/// picked up, with its old tilt and drawing order.
class ShelfItem : public CommonControlObject {
public:
    static constexpr float kReturnSeconds = 0.3f;
    /// Drawing order while held or shown by the idle hint.
    static constexpr int kFrontOrder = 10;

    /// Its kind.
    int nType = 0;
    /// Its picture: its own sprite renderer when it has one, else this one.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Vec3 _posOrg{};
    engine::Quat _rotationOrg{};
    /// Everything on its target layer it touches, held or not, in order of first contact.
    std::vector<engine::Ref<engine::Object>> listOver;
    int _sortingOrder = 0;
    /// A place has set its drawing order.
    bool _isLastOrder = false;
    /// Brought forward by the idle hint.
    bool _isNontouch = false;

    void StartAdditional() override;
    void Pressed(Norvu::Module::Input::UserInput* input) override;
    void Released(Norvu::Module::Input::UserInput* input) override;
    void OnContactStay(const engine::Contact2D& contact) override;
    void OnContactExit(const engine::Contact2D& contact) override;

    /// Its picture's order; a place's landing order also marks it as final.
    void SetSortingOrder(int order);
    /// To the front (order 10).
    void BringForward();
    /// Back to its own order, unless a place has set one.
    void GoBack();
    /// The idle hint shows it: marked and brought forward.
    void SetNontouch();
    /// The idle hint is over: unmarked and back, when it was marked.
    void KillNontouch();
    /// Whether it is on its way back to where it was picked up.
    bool IsReturning() const { return returnFlight_.IsActive(); }

private:
    /// Flies back to where it was pressed, input off on the way.
    void ReturnToOrg();

    engine::Tween returnFlight_;
};

/// The same item; scene data may use either.
class ShelfItemTool : public ShelfItem {};
