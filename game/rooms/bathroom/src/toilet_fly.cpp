/*
 * Flies a fly around one of the toilet's areas until it is killed, then drops it off the screen.
 * Init places it, and Move then chains itself, each leg starting the next from its end callback.
 * Kill breaks that chain, starts the fall and tells the onDead listeners, among them the scene.
 */
#include "game/rooms/bathroom/toilet_fly.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/toilet_scene.h"

namespace tw = engine::tween;
using engine::Vec3;

namespace {
constexpr float kFallTo = -9;
constexpr float kFallSpeed = 3;
constexpr float kSpinSeconds = 0.6f;
}  // namespace

// The lowest bit of the area picks the side and the next the height: area 0 gives (-9, -2), area 1
// (9, -2), area 2 (-9, 1.5) and area 3 (9, 1.5).
Vec3 ToiletFly::EntryPoint(int area) {
    return {static_cast<float>(area % 2) * 18 - 9, static_cast<float>(area / 2) * 3.5f - 2, 0};
}

void ToiletFly::OnStart() {
    _anim = Owner().GetComponent<engine::SkeletonAnimation>();
    if (ToiletScene* scene = ToiletScene::Instance()) {
        engine::Ref<ToiletScene> target(scene);
        onDead.push_back([target](int area) {
            if (target)
                target->FlyDead(area);
        });
    }
}

// Carries over only the area; listeners and the running flight are not shared, and the copy adds
// its own scene listener in OnStart.
std::unique_ptr<engine::Component> ToiletFly::CloneFor(engine::Object&) const {
    auto copy = std::make_unique<ToiletFly>();
    copy->_area = _area;
    return copy;
}

void ToiletFly::Init(int area, bool bInstant) {
    _area = area;
    Init(bInstant);
}

void ToiletFly::Init(bool bInstant) {
    Owner().SetPosition(bInstant ? GetMovePosition() : EntryPoint(_area));
    Move();
}

Vec3 ToiletFly::GetMovePosition() {
    engine::Engine& engine = GetEngine();
    const float x0 = engine.RandomRange(-5.0f, -1.0f);
    const float y0 = engine.RandomRange(-1.0f, -0.5f);
    return {_area % 2 == 0 ? x0 : -x0, _area >= 2 ? y0 + 1.55f : y0, 0};
}

void ToiletFly::Move() {
    if (dead_)
        return;
    const Vec3 from = Owner().Position();
    Vec3 target = GetMovePosition();
    // Every area is 4 x 0.5 wide, so a point a unit away always comes within a few draws.
    for (int tries = 0; (target - from).Length() < 1 && tries < 64; ++tries)
        target = GetMovePosition();
    const Vec3 d = target - from;
    // Mirrored when heading right.
    Owner().SetLocalScale(d.x > 0 ? Vec3{-1, 1, 1} : Vec3{1, 1, 1});
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<ToiletFly> self(this);
    // Time grows with distance, at 0.5 to 0.6 seconds per unit, so a leg of 4 units takes 2 to 2.4
    // seconds.
    seqMove = tw::Sequence(m)
                  .Append(tw::Move(m, Owner(), target, d.Length() * GetEngine().RandomRange(0.5f, 0.6f))
                              .SetEase(engine::Ease::Linear))
                  .AppendCallback([self] {
                      if (self)
                          self->Move();
                  });
}

void ToiletFly::Kill() {
    if (dead_)
        return;
    dead_ = true;
    // Stops the current leg, which would otherwise pull against the fall.
    seqMove.Kill();
    if (auto* box = Owner().GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(false);
    if (_anim)
        _anim->SetAnimation(0, "die", false);
    if (ToiletScene* scene = ToiletScene::Instance())
        activity_kit::CopyAt(engine::Ref<engine::Object>(scene->ParticleTemplate(ToiletScene::kHitFly)),
                             Owner().Position());
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Object& object = Owner();
    // Loops without end, so the fall's completion has to kill it before the object is destroyed.
    engine::Tween spin = tw::RotateZ(m, object, -360, kSpinSeconds, engine::RotateMode::FullTurns)
                             .SetEase(engine::Ease::Linear)
                             .SetLoops(-1);
    engine::Ref<engine::Object> self(&object);
    // Falls at a steady average of kFallSpeed: from y = 0 the 9 units down take 3 seconds.
    tw::MoveY(m, object, kFallTo, (object.Position().y - kFallTo) / kFallSpeed).OnComplete([self, spin] {
        spin.Kill();
        if (self)
            self->GetEngine().Destroy(self.Get());
    });
    // Listeners hear of the death at once, not when the fall ends.
    for (const auto& callback : onDead)
        if (callback)
            callback(_area);
}
