#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class InOutObject;
class RenderingObject;

/// A dust patch on the closet: two dust-offs, a second apart, clear it (half faded after the
/// first, gone after the second); a cleared patch takes no more contacts.
class ClosetDust : public engine::Component {
public:
    static constexpr int kDustOffs = 2;
    static constexpr float kClosedSeconds = 1;
    static constexpr float kFadeSeconds = 0.5f;

    engine::Ref<RenderingObject> _rendering;
    engine::Ref<engine::Collider2D> _boxCollider;
    int nCount = 0;
    bool _isRemovable = true;

    /// One dust-off; ignored while closed or once cleared. `action` runs once, 1 s after the
    /// second dust-off.
    void DustOff(std::function<void()> action);

protected:
    void OnStart() override;
};

/// The feather duster: held against the dust it shakes and dusts the patch it touched last;
/// the tenth cleared patch starts the hanging step.
class ClosetDuster : public CommonControlObject {
public:
    static constexpr float kDustRate = 7;

    engine::Ref<CollisionObject> _collision;
    engine::Ref<RenderingObject> _rendering;
    engine::Ref<InOutObject> _inOut;
    bool _isFirst = true;
    bool _isPlayingEffect = false;
    int countDustOff = 0;
    engine::Ref<engine::ParticleSystem> particle;

    /// The appear sound, then the 0.5 s slide in.
    engine::Tween MoveIn();
    /// The disappear sound, then the slide out.
    engine::Tween MoveOut();
    /// Counts a cleared patch; the tenth starts the hanging step.
    void DustOff();

protected:
    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

private:
    void OnAdd();
    engine::Routine CShake();
};
