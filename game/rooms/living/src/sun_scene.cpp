/*
 * Leads the sun scene from the sun's arrival to the end of the activity. Once the screen has faded
 * in, a sequence brings the sun and its beam and only then lets the beam be touched. Each pot's
 * bloom is checked through CheckBloom, which starts the ending a single time when no pot is left
 * unbloomed. Sequence callbacks hold a weak reference to the scene and do nothing if it is gone.
 */
#include "game/rooms/living/sun_scene.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_tweens.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/skeleton/track_entry.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/rooms/living/pot_sun.h"
#include "game/rooms/living/sun_light.h"
#include "services/analytics/analytics_manager.h"

using Norvu::Module::Analytics::AnalyticsManager;

void SunScene::BeforeFade() {
    SceneMNG::BeforeFade();
    SetRainbowAlpha(0);
    Clouds().Start(*this, listCloud);
    StartRoutine(SetFlower());
}

engine::Routine SunScene::SetFlower() {
    co_await engine::NextFrame();
    for (const auto& pot : listPot)
        if (pot)
            pot->SetFlower();
}

void SunScene::TestSet() {
    for (const auto& pot : listPot)
        if (pot)
            pot->SetFlower();
}

void SunScene::ResetCloud(engine::Object& cloud) {
    Clouds().Restart(*this, cloud);
}

// Built from the constants on each call, so the first start and every later restart of a cloud use
// the same path.
CloudDrift SunScene::Clouds() const {
    return {kCloudStartX, kCloudEndX, kCloudY};
}

void SunScene::AfterFade() {
    SceneMNG::AfterFade();
    ShowSun();
}

// Without a renderer an empty interval of the same length stands in, so the steps after it keep
// their timing.
engine::Tween SunScene::FadeBeam(float alpha, float duration) {
    if (!sunLight || !sunLight->rendererSunLight)
        return engine::tween::Interval(GetEngine().Tweens(), duration);
    return engine::tween::FadeSprite(GetEngine().Tweens(), *sunLight->rendererSunLight, alpha, duration);
}

void SunScene::ShowSun() {
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Ref<SunScene> self(this);
    engine::Tween seq =
        engine::tween::Sequence(tweens).AppendCallback([] { GameSounds::Effect("living_2_sun_appear"); });
    if (objectSun) {
        // Both moves share one second, but x starts slowly and y starts fast, so the path is a
        // curve. From (-7.5, 5.2), halfway through, the sun has covered a quarter of the way
        // across and three quarters of the way down: about (-5.6, 3.1).
        seq.Append(engine::tween::MoveX(tweens, *objectSun, 0, 1).SetEase(engine::Ease::InQuad))
            .Join(engine::tween::MoveY(tweens, *objectSun, 2.45f, 1).SetEase(engine::Ease::OutQuad));
    }
    seq.AppendInterval(0.5f).AppendCallback([] { GameSounds::Effect("living_2_sun"); });
    seq.Append(FadeBeam(1, 1));
    stepSequence_ = seq.AppendCallback([self] {
        if (!self)
            return;
        self->SetNonTouchSequence();
        // The layout leaves this collider disabled; enabling it here keeps the beam from being
        // grabbed before it has fully appeared.
        if (self->sunLight)
            if (auto* area = self->sunLight->Owner().GetComponent<engine::Collider2D>())
                area->SetEnabled(true);
        GameSounds::Narration("narr_clean_19");
    });
}

// An empty list counts as not bloomed, or a scene without pots would pass as finished. A null
// entry also holds the ending back.
bool SunScene::AllBloomed() const {
    if (listPot.empty())
        return false;
    for (const auto& pot : listPot)
        if (!pot || !pot->IsBloom())
            return false;
    return true;
}

// Replaces the whole colour, so any tint on a rainbow becomes white.
void SunScene::SetRainbowAlpha(float alpha) {
    for (const auto& rainbow : listRainbowAnim)
        if (rainbow)
            if (auto* renderer = rainbow->Owner().GetComponent<engine::SkeletonRenderer>())
                renderer->color = {1, 1, 1, alpha};
}

void SunScene::CheckBloom() {
    if (ending_ || !AllBloomed())
        return;
    // Set before the sequence is built, so a further call from a pot can't start a second ending.
    ending_ = true;
    if (sunLight) {
        if (sunLight->animationSun)
            sunLight->animationSun->SetAnimation(0, "game01_livingroom/idle", true);
        // Letting go of the beam here stops its OnFrame from blooming pots and starting new shine
        // sounds during the ending.
        sunLight->SetPressed(false);
    }
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Ref<SunScene> self(this);
    // With the sun present, the rainbow comes at 1.5 s, the sun leaves from 2.5 to 3.1 s, the
    // butterflies show at 3.1 s, the pots' particles are told to stop at 4.1 s, the praise comes
    // at 5.1 s and the activity is cleared at 8.6 s.
    engine::Tween seq = engine::tween::Sequence(tweens).Append(FadeBeam(0, 1)).AppendInterval(0.5f);
    seq.AppendCallback([self] {
        if (!self)
            return;
        GameSounds::Effect("living_2_rainbow");
        self->StartRoutine(self->CFadeRainbow());
        for (size_t i = 0; i < 2 && i < self->listRainbowAnim.size(); ++i)
            if (self->listRainbowAnim[i])
                self->listRainbowAnim[i]->SetAnimation(0, "rainbow", false);
        for (const auto& pot : self->listPot) {
            if (!pot || !pot->animationFlower)
                continue;
            pot->animationFlower->SetAnimation(0, "pot/ending", true);
            // The layout creates the flowers with time scale 0, at which the looping ending would
            // stand still.
            pot->animationFlower->SetTimeScale(1);
        }
    });
    seq.AppendInterval(1).AppendCallback([] { GameSounds::Effect("living_2_sun_disappear"); });
    if (objectSun)
        seq.Append(engine::tween::MoveX(tweens, *objectSun, -9, 0.6f).SetEase(engine::Ease::Linear));
    seq.AppendCallback([self] {
        if (!self)
            return;
        for (size_t i = 0; i < self->listButterfly.size(); ++i)
            if (self->listButterfly[i])
                self->listButterfly[i]->Show(static_cast<int>(i));
    });
    seq.AppendInterval(1).AppendCallback([self] {
        if (!self)
            return;
        for (const auto& pot : self->listPot)
            if (pot)
                pot->StopParticleDone();
    });
    seq.AppendInterval(1).AppendCallback([self] {
        if (!self)
            return;
        activity_kit::Celebrate("living_2_tami_praise", "living_2_particle_06", self->particleFull);
    });
    stepSequence_ =
        seq.AppendInterval(3.5f).AppendCallback([] { activity_kit::ClearActivity(kSceneIndex, kHubScene); });
}

// The alpha jumps to 1 rather than fading. The first wait puts that after the callback has set the
// "rainbow" animation, so the rainbows aren't shown in an earlier pose.
engine::Routine SunScene::CFadeRainbow() {
    co_await engine::NextFrame();
    SetRainbowAlpha(1);
    float passed = 0;
    // Ends on the first frame that takes the sum past 1 s: with frames of 0.25 s the fourth
    // reaches exactly 1 and goes on, the fifth ends it.
    while (passed <= 1) {
        co_await engine::NextFrame();
        passed += GetEngine().Time().DeltaTime();
    }
    EndRainbow();
}

void SunScene::EndRainbow() {
    for (size_t i = 0; i < 2 && i < listRainbowAnim.size(); ++i)
        if (listRainbowAnim[i])
            listRainbowAnim[i]->SetAnimation(0, "ending", true);
}

void SunScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    // No hint is added once the pots have bloomed, so a release during the ending doesn't set the
    // beam wiggling.
    if (!sunLight || AllBloomed())
        return;
    engine::Object& beam = sunLight->Owner();
    const engine::Vec3 e = beam.LocalEuler();
    engine::TweenManager& tweens = GetEngine().Tweens();
    nonTouchSequence.AppendCallback([] { GameSounds::Effect("living_2_sun_guide"); });
    // Offsets from the starting angle, not from the previous swing: a beam at 45 goes to 55, 35,
    // 55, 35 and back to 45 in 1.2 s. The outer swings cover half the angle in half the time,
    // which keeps the pace even.
    const float swings[][2] = {{10, 0.15f}, {-10, 0.3f}, {10, 0.3f}, {-10, 0.3f}, {0, 0.15f}};
    for (const auto& swing : swings)
        nonTouchSequence.Append(
            engine::tween::LocalRotate(tweens, beam, e + engine::Vec3{0, 0, swing[0]}, swing[1]));
    nonTouchSequence.AppendCallback(HintAgain());
}

void SunScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

// A skip also marks the stage as cleared, unlike the back button; both values are set before the
// base handles the skip.
void SunScene::SkipScene(const std::string& scene) {
    DataMNG::STAGE_FROM = kSceneIndex;
    DataMNG::STAGE_CLEAR = true;
    SceneMNG::SkipScene(scene);
}
