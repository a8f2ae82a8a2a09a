#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/common_object.h"
#include "game/core/paint_masks.h"

class DishwashSpongeInner;

/// The dish-washing sponge. Phase 0: dragged freely over the dish. Phase 1: fixed on the
/// pivot's arm, and dragging turns the pivot so the sponge goes round the dish after the
/// finger. While held it scrubs the stain layer of the dish in work (when the scene gave it
/// one), its inner collider uncovers hidden bubbles and it flicks dirt off.
class Sponge : public CommonControlObject {
public:
    static constexpr int kLayer = 20;
    static constexpr const char* kSelectSound = "kitchen_1_sponge_select";

    engine::Ref<engine::SkeletonAnimation> _anim;
    int phase = 0;
    engine::Ref<engine::Object> _objectPivot;
    engine::Vec3 _posOrg{};
    engine::Ref<DishwashSpongeInner> inner;
    engine::Ref<DishWashMask> mask;
    /// Touch offset in pixels handed to the stain layer with each stroke.
    engine::Vec2 offset{};
    engine::Ref<engine::Object> particleFollow;
    engine::Ref<engine::Object> particleGlobalBubble;

    using CommonControlObject::Inactivate;
    /// Lets go as if the finger lifted, input off, idle, and the scene's hint stopped.
    void Inactivate();
    /// Input on.
    void Activate() override;
    /// Loops the phase's idle animation unless it already plays.
    void SetIdle();
    void SetIdle01();
    bool IsPressed() const { return isPressed; }
    /// Turning mode: phase 1, folds once and then idles folded; the pivot becomes its parent.
    void SetNewPhase();

    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

protected:
    void StartAdditional() override;

private:
    void EndFold(engine::TrackEntry& entry);
    void Loop(const char* animation);

    engine::ListenerId foldListener_ = 0;
};

/// The sponge's inner collider: while the sponge is held, the first hidden bubble under it is
/// uncovered on every contact step; touched while not held, the sponge only goes idle.
class DishwashSpongeInner : public engine::Component {
public:
    engine::Ref<CollisionObject> _collision;
    engine::Ref<Sponge> sponge;

    void CollisionCheck();

protected:
    void OnStart() override;
};
