/*
 * Leads the dressing table through foaming the mirror, wiping it, putting the cosmetics away and
 * the finish. SetStep starts one tween sequence per step, which moves tools or camera and plays
 * sounds; the first three end by arming the idle hint. AfterFade starts the first step, the spray
 * and the towel ask for the next two, and CheckDone starts the last once the holders are done. A
 * sequence may still run when the scene is gone, so callbacks that use its members hold a Ref and
 * test it first.
 */
#include "game/rooms/bedroom/makeup_scene.h"

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/rooms/bedroom/makeup_tools.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using GameSounds::RowSound;
using Norvu::Module::Analytics::AnalyticsManager;

namespace {
constexpr float kHolderPulse = 1.05f;
constexpr float kHolderPulseSeconds = 0.5f;
constexpr engine::Vec3 kSparkleOffset{0.5f, 0, 0};
constexpr engine::Vec3 kFinishPlace{0, -2.3f, 0};
}  // namespace

void MakeupScene::AfterFade() {
    SceneMNG::AfterFade();
    SetStep(Foam);
    AnalyticsManager::Instance().ContentsClick(kContentKey);
}

void MakeupScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void MakeupScene::SkipScene(const std::string& scene) {
    DataMNG::STAGE_FROM = kSceneIndex;
    SceneMNG::SkipScene(scene);
}

void MakeupScene::KillNonTouchSequence() {
    SceneMNG::KillNonTouchSequence();
    // In PutAway the hint is started on the cosmetic itself by a callback, so it has to be stopped
    // there as well as in the sequence.
    if (nStep == PutAway && objNonTouch)
        objNonTouch->KillNonTouch();
}

void MakeupScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    engine::Ref<MakeupScene> self(this);
    switch (nStep) {
        case Foam:
        case Wipe: {
            // The spray's step uses the towel's guide sound as well.
            nonTouchSequence.AppendCallback([] { RowSound("bedroom_2_towel_guide"); });
            engine::Object* tool =
                nStep == Foam ? (cleaner ? &cleaner->Owner() : nullptr) : (cloth ? &cloth->Owner() : nullptr);
            if (tool != nullptr)
                nonTouchSequence.Append(CommonOwn::NontouchScale(*tool));
            break;
        }
        case PutAway:
            // The cosmetic is picked when this callback runs, not when the hint is armed, so the
            // choice is made from what is left at that moment.
            nonTouchSequence.AppendCallback([self] {
                RowSound("bedroom_2_tools_guide");
                if (!self)
                    return;
                // Empty only when the last put armed the hint; then there is nothing to show.
                const auto picked = CommonOwn::GetRandomOne(self->listObjectLeft);
                if (!picked || !*picked)
                    return;
                self->objNonTouch = *picked;
                self->objNonTouch->SetNonTouch();
            });
            nonTouchSequence.AppendInterval(0.8f);
            break;
        default:
            break;
    }
    nonTouchSequence.AppendCallback(HintAgain());
}

void MakeupScene::SetStep(int step) {
    SceneMNG::SetStep(step);
    switch (step) {
        case Foam:
            stepSequence_ = FoamStep();
            break;
        case Wipe:
            stepSequence_ = WipeStep();
            break;
        case PutAway:
            stepSequence_ = PutAwayStep();
            break;
        case Finish:
            stepSequence_ = FinishStep();
            break;
        default:
            break;
    }
}

void MakeupScene::SetScaleLoop(int type) {
    if (type < 0 || type >= static_cast<int>(listPosition.size()) || !listPosition[type])
        return;
    engine::Object& holder = listPosition[type]->Owner();
    // Starting from exactly 1 makes the pulse swing between 1 and 1.05. Each way takes 0.5 s, so a
    // full beat lasts one second, and it repeats without end until KillScaleLoop.
    holder.SetLocalScale(engine::Vec3::One());
    tw::Scale(GetEngine().Tweens(), holder, engine::Vec3{kHolderPulse, kHolderPulse, 1}, kHolderPulseSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void MakeupScene::KillScaleLoop() {
    for (const auto& holder : listPosition) {
        if (!holder)
            continue;
        // A tween stopped midway could leave the holder at, say, 1.03, so its scale is put back to
        // 1. All holders are treated alike because nothing records which one is pulsing.
        GetEngine().Tweens().KillTarget(&holder->Owner());
        holder->Owner().SetLocalScale(engine::Vec3::One());
    }
}

void MakeupScene::CheckDone() {
    if (nStep != PutAway)
        return;
    // Only a holder that exists and is not done keeps the step open. Empty entries are passed
    // over, so with no holders at all the first call in PutAway goes straight to Finish.
    for (const auto& holder : listPosition)
        if (holder && !holder->IsDone())
            return;
    SetStep(Finish);
}

engine::Object* MakeupScene::CreateParticle(int index, engine::Vec3 position) {
    if (index >= 0 && index < static_cast<int>(particles.size()) && particles[index])
        return activity_kit::CopyAt(particles[index], position);
    // An index outside the list, such as -1 or 6 with six templates, or an empty entry still
    // yields an object at the wanted place, so the caller has something to work with.
    engine::Object& empty = GetEngine().CreateObject("particle_none");
    empty.SetPosition(position);
    return &empty;
}

engine::Tween MakeupScene::FoamStep() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<MakeupScene> self(this);
    engine::Tween seq = tw::Sequence(m);
    if (cleaner)
        seq.Append(cleaner->MoveIn());
    // Join lets the hand slide in alongside the spray; the narration and the first hint wait for
    // the slides to end.
    if (tamiHand)
        seq.Join(tamiHand->MoveIn(0.5f));
    seq.AppendCallback([self] {
        GameSounds::RowSound("narr_clean_38");
        Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().SetTouchable(false);
        if (self)
            self->SetNonTouchSequence();
    });
    return seq;
}

engine::Tween MakeupScene::WipeStep() {
    engine::TweenManager& m = GetEngine().Tweens();
    // Done as the step begins and not from the sequence, so the spray is already inactivated
    // during the half-second wait and its slide out.
    if (cleaner)
        cleaner->Inactivate(true);
    engine::Tween seq = tw::Sequence(m).AppendInterval(0.5f);
    if (cleaner)
        seq.Append(cleaner->MoveOut());
    seq.AppendInterval(0.5f);
    if (cloth)
        seq.Append(cloth->MoveIn());
    if (tamiHand)
        seq.Join(tamiHand->MoveIn(0.5f));
    seq.AppendCallback(HintAgain());
    return seq;
}

engine::Tween MakeupScene::PutAwayStep() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<MakeupScene> self(this);
    engine::Tween seq = tw::Sequence(m);
    if (cloth)
        seq.Append(cloth->MoveOut());
    seq.AppendInterval(0.5f);
    seq.AppendCallback([self] {
        RowSound("bedroom_2_mirror_clean");
        // Without the mirror's animation only the sound plays, since the burst takes its place
        // from the mirror, 0.5 to the side of it.
        if (!self || !self->animMirror)
            return;
        self->animMirror->SetAnimation(0, "sparkle", false);
        self->CreateParticle(0, self->animMirror->Owner().Position() + kSparkleOffset);
    });
    seq.AppendInterval(2.5f);
    seq.AppendCallback([] { RowSound("bedroom_2_look_down"); });
    if (mainCamera)
        seq.Append(tw::MoveY(m, *mainCamera, kTableCameraY, 1).SetEase(engine::Ease::Linear));
    seq.AppendCallback([self] {
        if (!self)
            return;
        // The cosmetics are activated only after the camera has moved down to the table, and
        // before the hint that may point at one of them.
        for (const auto& item : self->listObjectLeft)
            if (item)
                item->Activate();
        GameSounds::RowSound("narr_clean_24_bedroom");
        self->SetNonTouchSequence();
    });
    return seq;
}

engine::Tween MakeupScene::FinishStep() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<MakeupScene> self(this);
    engine::Tween seq = tw::Sequence(m).AppendInterval(1);
    seq.AppendCallback([self] {
        RowSound("bedroom2_tami_praise");
        RowSound("bedroom_2_particle_05");
        if (self)
            self->CreateParticle(5, kFinishPlace);
    });
    // Together with the first second this closes the activity 4.5 s after the step begins, leaving
    // 3.5 s for the praise and the burst. The closing callback uses no members, so it needs no
    // Ref.
    seq.AppendInterval(3.5f);
    seq.AppendCallback([] { activity_kit::ClearActivity(kSceneIndex, kHubScene); });
    return seq;
}
