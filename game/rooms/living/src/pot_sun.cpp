/*
 * Opens a flower by moving its animation a little further with each call, and keeps butterflies
 * fluttering. A caller repeats PotSun::Bloom while the flower should open; the time it gathers
 * sets the animation's position, and once full the flower tells the scene. A Butterfly flies to
 * its own place and then chains short random moves, each started when the one before completes.
 */
#include "game/rooms/living/pot_sun.h"
#include "game/core/flower_kinds.h"

#include "engine/core/engine.h"
#include "engine/skeleton/track_entry.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/data_mng.h"
#include "game/core/flower_kinds.h"
#include "game/core/game_sounds.h"
#include "game/rooms/living/src/checked_flower_kind.h"
#include "game/rooms/living/sun_scene.h"

std::string PotSun::GetAssetName(int index) {
    return FlowerSkeletonPath(index);
}

void PotSun::SetFlower() {
    const std::vector<int>& tempPot = DataMNG::Instance().tempPot;
    // An index outside tempPot gives -1, which goes through the same check as a saved number.
    const int saved = index >= 0 && static_cast<size_t>(index) < tempPot.size() ? tempPot[index] : -1;
    // A saved state from elsewhere may hold any number; an unknown kind would load no flower.
    const int kind = CheckedFlowerKind(saved, "PotSun.SetFlower");
    if (animationFlower)
        animationFlower->SetDataPath(GetAssetName(kind));
}

void PotSun::Bloom() {
    if (_isBloom)
        return;
    if (!particleSun)
        particleSun = activity_kit::CopyAt(prefabParticle, Owner().Position() + kSparkleOffset);
    _bloom += GetEngine().Time().DeltaTime();
    if (animationFlower) {
        engine::TrackEntry& entry = animationFlower->SetAnimation(0, kBloomAnimation, false);
        // With _bloomTime 2 and _bloom 0.5, a 4-second animation stands at second 1. A _bloomTime
        // of 0 shows the end at once instead of dividing by zero.
        entry.SetTrackTime(_bloomTime > 0 ? _bloom * entry.Duration() / _bloomTime : entry.Duration());
    }
    if (_bloom <= _bloomTime)
        return;
    // From here on Bloom returns at its first test, so the sound and CheckBloom come once.
    _isBloom = true;
    GameSounds::RowSound("living_2_particle_07");
    activity_kit::SetRate(particleBloom, 12);
    if (scene)
        scene->CheckBloom();
}

void PotSun::StopParticleDone() {
    activity_kit::StopEmitting(particleBloom);
}

engine::Vec3 Butterfly::Target(int index) {
    switch (index) {
        case 0:
            return {-1.97f, -0.32f, 0};
        case 1:
            return {-3.16f, 0.12f, 0};
        case 2:
            return {2.9f, 0.14f, 0};
        default:
            return {0, 0, 0};
    }
}

void Butterfly::Show(int index) {
    const engine::Vec3 target = Target(index);
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Ref<Butterfly> self(this);
    // Starts are staggered by index, so index 2 waits 0.6 seconds. The different easing of x and y
    // bends the path.
    engine::tween::Sequence(tweens)
        .AppendInterval(static_cast<float>(index) * 0.3f)
        .Append(engine::tween::MoveX(tweens, Owner(), target.x, 1).SetEase(engine::Ease::InQuad))
        .Join(engine::tween::MoveY(tweens, Owner(), target.y, 1).SetEase(engine::Ease::OutQuad))
        .AppendCallback([self] {
            if (self)
                self->Show();
        });
}

void Butterfly::Show() {
    engine::Engine& engine = GetEngine();
    const engine::Vec3 p = Owner().Position();
    // The step is measured from the present position, not from Target, so the steps add up and the
    // butterfly may wander off its place.
    const engine::Vec3 to{p.x + engine.RandomRange(-0.5f, 0.5f), p.y + engine.RandomRange(-0.5f, 0.5f), 0};
    engine::Ref<Butterfly> self(this);
    engine::tween::Move(engine.Tweens(), Owner(), to, 1).OnComplete([self] {
        if (self)
            self->Show();
    });
}
