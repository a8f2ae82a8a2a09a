#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"

class FlyKillerInner;

/// A fly buzzing in one of four areas round the toilet (0 and 1 low, 2 and 3 high; even left,
/// odd right), flying leg after leg to random points until the swatter hits it; then it spins
/// and falls off the screen.
class ToiletFly : public engine::Component {
public:
    static constexpr int kLayer = 22;

    int _area = 0;
    engine::Tween seqMove;
    engine::Ref<engine::SkeletonAnimation> _anim;
    /// Called with the area when the fly is hit; the fly's start adds the scene's FlyDead.
    std::vector<std::function<void(int)>> onDead;

    /// Where a fly of `area` comes in from the side: x -9 or 9, y -2 or 1.5.
    static engine::Vec3 EntryPoint(int area);
    /// Places the fly (a random point of its area, or its entry point) and starts its flight.
    void Init(bool bInstant);
    void Init(int area, bool bInstant);
    /// A random point of the fly's area.
    engine::Vec3 GetMovePosition();
    /// One leg to a random point at least 1 away, then the next.
    void Move();
    /// Collider off, "die", the hit effect, spin and fall; onDead at once.
    void Kill();
    bool IsDead() const { return dead_; }

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override;

protected:
    void OnStart() override;

private:
    bool dead_ = false;
};

/// The swatter: held, it follows the finger, and its head hits at most one fly per 0.5 s.
/// Off (input and collider) until the fly step starts.
class ToiletFlyKiller : public CommonControlObject {
public:
    static constexpr float kHitPause = 0.5f;

    engine::Ref<FlyKillerInner> _inner;
    engine::Ref<engine::SkeletonAnimation> _anim;
    engine::Ref<InOutObject> _inOut;
    bool _isKilling = false;
    bool _isFirst = true;

    /// The appear sound, then the slide in (0.5 s).
    engine::Tween Show();
    /// The disappear sound, then the slide out.
    engine::Tween Hide();
    /// Input and the touch collider on.
    void Activate() override;
    /// Input and the touch collider off; bReleased lets go as if the finger lifted.
    void Inactivate(bool bReleased) override;
    /// Hits the fly on `innerOver` unless a hit runs or the swatter is not held.
    void TryKill(engine::Object* innerOver);
    /// The hit animation ended: "idle" once.
    void HitFinished(engine::TrackEntry& entry);

    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

protected:
    void StartAdditional() override;

private:
    engine::ListenerId hitListener_ = 0;
};

/// The swatter's head: reports every physics step of contact with a fly.
class FlyKillerInner : public CommonNonControlObject {
public:
    engine::Ref<ToiletFlyKiller> _flyKiller;

    void StartAdditional() override;
    bool IsCollisionCondition() override { return true; }
    void OnCollisionAdditional() override;
};
