/*
 * Runs the pool activity as a chain of steps: net, hose, toys, praise. The cloth, the hose and the
 * tray get the same clear callback before the fade, and AfterFade starts the first step. When one
 * of them reports back, Clear moves on by one and SetStep builds the tween sequence for the new
 * step, which slides the old tool out and the next one in. The net, hose and toy sequences end by
 * appending HintAgain(), and SetNonTouchSequence fills the hint to suit the current step. Praise
 * appends no hint; it ends by clearing the activity.
 */
#include "game/rooms/garden/pool_scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/rooms/garden/pool_cloth.h"
#include "game/rooms/garden/pool_stickerbar.h"
#include "game/rooms/garden/pool_water_hose.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using engine::Vec3;
using Norvu::Module::Analytics::AnalyticsManager;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

// Callbacks are handed out here, before AfterFade starts the net step, so a tool can report back
// as soon as it is in play. The lambda tests its Ref first and does nothing when that is empty.
void PoolScene::BeforeFade() {
    SceneMNG::BeforeFade();
    CheckAuthoredData();
    engine::Ref<PoolScene> self(this);
    auto clear = [self] {
        if (self)
            self->Clear();
    };
    if (cloth)
        cloth->Init(clear, tamiHand);
    if (waterHose)
        waterHose->_actionClear = clear;
    if (stickerBar)
        stickerBar->Init(clear);
}

void PoolScene::AfterFade() {
    SceneMNG::AfterFade();
    SetStep(kNet);
    AnalyticsManager::Instance().ContentsClick(kContentKey);
}

void PoolScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void PoolScene::SkipScene(const std::string& scene) {
    // Set before the base call, so the value already names this scene while the skip runs.
    DataMNG::STAGE_FROM = kSceneIndex;
    SceneMNG::SkipScene(scene);
}

// The toy step's hint plays in a sequence the tray keeps for itself, not in nonTouchSequence, so
// both must be killed. With the base call alone the tray's pulse would go on.
void PoolScene::KillNonTouchSequence() {
    SceneMNG::KillNonTouchSequence();
    if (stickerBar)
        stickerBar->KillNonTouchStickerBar();
}

void PoolScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    engine::Tween& hint = nonTouchSequence;
    // Holds `hint` by reference, which works because it is called only within this method. The
    // appended callback outlives the method, so it copies the pointer to the sound name, a
    // literal.
    auto pulse = [&hint](const char* sound, engine::Object* tool) {
        hint.AppendCallback([sound] { GameSounds::RowSound(sound); });
        if (tool != nullptr)
            hint.Append(CommonOwn::NontouchScale(*tool));
    };
    engine::Ref<PoolScene> self(this);
    switch (nStep) {
        case kNet:
            pulse("yard_2_towel_guide", cloth ? &cloth->Owner() : nullptr);
            break;
        case kHose:
            pulse("yard_2_hose_guide", waterHose ? &waterHose->Owner() : nullptr);
            break;
        case kToys:
            hint.AppendCallback([self] {
                if (self && self->stickerBar)
                    self->stickerBar->SetNontouchStickerbar();
            });
            // The tray starts its own sequence inside the callback, and this one does not wait for
            // it; the interval keeps HintAgain() from following at once.
            hint.AppendInterval(0.6f);
            break;
        default:
            break;
    }
    hint.AppendCallback(HintAgain());
}

void PoolScene::SetStep(int step) {
    SceneMNG::SetStep(step);
    switch (step) {
        case kNet:
            stepSequence_ = NetStep();
            break;
        case kHose:
            stepSequence_ = HoseStep();
            break;
        case kToys:
            stepSequence_ = ToyStep();
            break;
        case kPraise:
            stepSequence_ = PraiseStep();
            break;
        default:
            break;
    }
}

void PoolScene::Clear() {
    engine::LogInfo("clear");
    // Relies on the step constants being consecutive and in play order: a clear during kNet has to
    // land on kHose.
    SetStep(nStep + 1);
}

void PoolScene::AppendHint(engine::Tween& seq) {
    seq.AppendCallback(HintAgain());
}

engine::Tween PoolScene::NetStep() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (cloth)
        seq.Append(cloth->MoveIn());
    if (tamiHand)
        seq.Join(tamiHand->MoveIn(0.5f));
    seq.AppendCallback([] {
        ScreenEffectManager::Instance().SetTouchable(false);
        GameSounds::Narration("narr_clean_49");
    });
    AppendHint(seq);
    return seq;
}

engine::Tween PoolScene::HoseStep() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(0.5f);
    if (cloth)
        seq.Append(cloth->MoveOut());
    seq.AppendInterval(0.3f);
    if (waterHose)
        seq.Append(waterHose->MoveIn());
    AppendHint(seq);
    return seq;
}

// With every part present the order is: pause 0.5, hose out, pause 0.5, zoom part to scale one,
// pause 0.5, tray in, narration, hint. A missing part drops only its own tween; the pauses stay.
engine::Tween PoolScene::ToyStep() {
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Tween seq = tw::Sequence(tweens).AppendInterval(0.5f);
    if (waterHose)
        seq.Append(waterHose->MoveOut());
    seq.AppendInterval(0.5f);
    if (trZoomPart)
        seq.Append(tw::Scale(tweens, *trZoomPart, Vec3::One(), kZoomSeconds));
    seq.AppendInterval(0.5f);
    if (stickerBar)
        seq.Append(stickerBar->MoveIn());
    seq.AppendCallback([] { GameSounds::Narration("narr_clean_50"); });
    AppendHint(seq);
    return seq;
}

engine::Tween PoolScene::PraiseStep() {
    engine::Ref<PoolScene> self(this);
    return tw::Sequence(GetEngine().Tweens())
        .AppendInterval(0.5f)
        .AppendCallback([self] {
            GameSounds::RowSound("yard_2_tami_praise");
            GameSounds::RowSound("yard_2_particle_01");
            // The burst appears where its template stands, so the template is looked up and tested
            // here before its position is read.
            if (engine::Object* finish = self ? self->ParticleTemplate(kFinish) : nullptr)
                self->Spawn(kFinish, finish->Position());
        })
        .AppendInterval(kFinishWait)
        .AppendCallback([] { activity_kit::ClearActivity(kSceneIndex, kHubScene); });
}

// Gives null for an index outside the list: with 3 templates, -1 and 3 both do.
engine::Object* PoolScene::ParticleTemplate(int index) const {
    if (index < 0 || index >= static_cast<int>(particles.size()))
        return nullptr;
    return particles[static_cast<size_t>(index)].Get();
}

void PoolScene::Spawn(int index, Vec3 position) const {
    activity_kit::CopyAt(engine::Ref<engine::Object>(ParticleTemplate(index)), position);
}
