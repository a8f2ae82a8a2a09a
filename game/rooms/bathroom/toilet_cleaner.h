#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/render/sprite_mask.h"
#include "engine/routine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/paint_masks.h"

/// The spray bottle: dragged over the bowl it paints the foam layer and sets off the spray
/// spots its nozzle ("cleanerInner") meets; at the last spot it lets go and the foam fills the
/// rest of the bowl.
class ToiletCleaner : public CommonControlObject {
public:
    static constexpr const char* kInnerName = "cleanerInner";

    engine::Ref<engine::SkeletonAnimation> _animation;
    engine::Ref<InOutObject> _inOut;
    engine::Ref<ToiletStain> stain;
    /// The nozzle's offset in the foam layer's pixels, handed over with every stroke.
    engine::Vec2 offset{};
    int _maskingCount = 0;
    bool _isFirst = true;

    engine::Tween Show();
    engine::Tween Hide();
    /// A spray spot went off: the spray, its sound, and at the last spot the fill.
    void CollisionAdd();
    /// "spray" once and then "idle", unless a spray is playing.
    engine::Routine CPlayEffect();
    bool FillStarted() const { return fillStarted_; }

    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

protected:
    void StartAdditional() override;

private:
    bool fillStarted_ = false;
};

/// A spray spot on the bowl: the nozzle's first touch shows its foam blob (a sprite mask that
/// pops up) and tells the bottle, once.
class ToiletSprayMasking : public engine::Component, public engine::ContactListener2D {
public:
    engine::Ref<engine::BoxCollider2D> _boxCollider;
    engine::Ref<engine::SpriteMask> _spriteMask;

    bool IsSetOff() const { return setOff_; }
    void OnContactEnter(const engine::Contact2D& contact) override { Touched(contact); }
    void OnTriggerEnter(const engine::Contact2D& contact) override { Touched(contact); }

protected:
    void OnStart() override;

private:
    void Touched(const engine::Contact2D& contact);
    bool setOff_ = false;
};
