/*
 * Runs the toilet activity as a chain of steps: flies, plunger, cleaner, brush, flush and finish.
 * SetState records the step, kills the idle hint and builds a tween sequence that brings on the
 * next tool or popup. Once that is in place the hint starts, and SetNonTouchSequence picks its
 * content from _state. Callbacks run long after the step method has returned, so those that touch
 * the scene hold a Ref and test it first. A missing tool drops its own tween while the rest of the
 * sequence still plays.
 */
#include "game/rooms/bathroom/toilet_scene.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/sound/sound_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/toilet_brush.h"
#include "game/rooms/bathroom/toilet_cleaner.h"
#include "game/rooms/bathroom/toilet_fly.h"
#include "game/rooms/bathroom/toilet_plunger.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using engine::Vec3;
using GameSounds::Effect;
using Norvu::Module::Analytics::AnalyticsManager;
using Norvu::Module::Sound::SoundManager;

namespace {
// Shared by FlyStep, which starts the buzz, and PlungeStep, which stops it by key; two differing
// keys would leave it playing.
constexpr const char* kBuzz = "bathroom_1_fly";
}

void ToiletScene::BeforeFade() {
    SceneMNG::BeforeFade();
    // Besides logging, this sets the spray and scrub counts and may switch on a tool's touch
    // input, so it has to run before any step starts.
    CheckAuthoredData();
    // The loop index is the fly's area number. FlyDead later passes an area back to MakeFly, so a
    // replacement takes over the dead fly's area.
    for (int area = 0; area < kFliesAtStart; ++area)
        MakeFly(area, true);
    // The swatter stays off through the fade and its own slide in; FlyStep activates it.
    if (flyKiller)
        flyKiller->Inactivate(false);
}

void ToiletScene::AfterFade() {
    SceneMNG::AfterFade();
    SetState(State::Fly);
    AnalyticsManager::Instance().ContentsClick(kContentKey);
}

void ToiletScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void ToiletScene::SkipScene(const std::string& scene) {
    // Stored before the base call, so anything that call sets off already finds this scene's
    // index.
    DataMNG::STAGE_FROM = kSceneIndex;
    SceneMNG::SkipScene(scene);
}

void ToiletScene::KillNonTouchSequence() {
    SceneMNG::KillNonTouchSequence();
    // The arrow is normally hidden by the hint's last callback, which a kill halfway through would
    // skip.
    if (_state == State::Plunge && guideArrow)
        guideArrow->SetActive(false);
}

void ToiletScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    engine::TweenManager& m = GetEngine().Tweens();
    // A reference, so everything below is appended to the member itself and not to a copy.
    engine::Tween& hint = nonTouchSequence;
    auto pulse = [&hint](const char* sound, engine::Object* tool) {
        // The callback keeps just the pointer to the sound name. That works because every caller
        // passes a string literal, which outlives the hint.
        hint.AppendCallback([sound] { Effect(sound); });
        if (tool != nullptr)
            hint.Append(CommonOwn::NontouchScale(*tool));
    };
    switch (_state) {
        case State::Fly:
            pulse("bathroom_1_flapper_guide", flyKiller ? &flyKiller->Owner() : nullptr);
            break;
        case State::Plunge:
            // The plunge step has two hints: while the plunger is stuck the arrow shows the pull
            // upwards, otherwise the plunger itself pulses. A missing arrow also falls back to the
            // pulse.
            if (plunger && plunger->isStick && guideArrow) {
                engine::Ref<engine::Object> arrow = guideArrow;
                auto place = [arrow](bool shown) {
                    if (!arrow)
                        return;
                    arrow->SetPosition(kArrowStart);
                    arrow->SetActive(shown);
                };
                hint.AppendCallback([place] {
                    Effect("bathroom_1_plunger_arrow");
                    place(true);
                });
                hint.Append(tw::MoveY(m, *arrow, kArrowTop, 1));
                // Puts the arrow back at kArrowStart for the second rise; without it the second
                // MoveY would begin at kArrowTop, its own target, and nothing would move.
                hint.AppendCallback([place] { place(true); });
                hint.Append(tw::MoveY(m, *arrow, kArrowTop, 1));
                hint.AppendCallback([arrow] {
                    if (arrow)
                        arrow->SetActive(false);
                });
            } else {
                pulse("bathroom_1_plunger_guide", plunger ? &plunger->Owner() : nullptr);
            }
            break;
        case State::Cleaner:
            pulse("bathroom_1_detergent_guide", cleaner ? &cleaner->Owner() : nullptr);
            break;
        case State::Brush:
            pulse("bathroom_1_brush_guide", brush ? &brush->Owner() : nullptr);
            break;
        case State::Flush:
            hint.AppendCallback([] { Effect("bathroom_1_lever_guide"); });
            // Five turns of 0.2 s make one second: the first settles the lever at 0, then it dips
            // to -20 and returns, twice.
            if (transformLever)
                for (float z : {0.0f, -20.0f, 0.0f, -20.0f, 0.0f})
                    hint.Append(tw::RotateZ(m, *transformLever, z, 0.2f));
            break;
        // Leaves before HintAgain is appended, so the closing sequence gets no hint.
        case State::Finish:
            return;
        default:
            throw std::out_of_range("state");
    }
    hint.AppendCallback(HintAgain());
}

void ToiletScene::SetState(State state) {
    // Stored before the step is built, so the hint that the step starts later is chosen for the
    // new state.
    _state = state;
    KillNonTouchSequence();
    switch (state) {
        case State::Fly:
            stepSequence_ = FlyStep();
            return;
        case State::Plunge:
            stepSequence_ = PlungeStep();
            return;
        case State::Cleaner:
            stepSequence_ = CleanerStep();
            return;
        case State::Brush:
            stepSequence_ = BrushStep();
            return;
        case State::Flush:
            stepSequence_ = FlushStep();
            return;
        case State::Finish:
            stepSequence_ = FinishStep();
            return;
    }
    throw std::out_of_range("state");
}

// Without a hand this returns an empty sequence, so the steps can join it without a check of their
// own. They join it right after the tool's Show, which makes hand and tool arrive together.
engine::Tween ToiletScene::HandIn() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (tamiHand)
        seq.Append(CommonOwn::InOutVertical(*tamiHand, true, kHandDistance));
    return seq;
}

void ToiletScene::AppendHint(engine::Tween& seq) {
    seq.AppendCallback(HintAgain());
}

engine::Tween ToiletScene::FlyStep() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<ToiletScene> self(this);
    engine::Tween seq = tw::Sequence(m);
    seq.AppendCallback([] { SoundManager::Instance().PlayEffectByKey(kBuzz, -1, true, 0, {}); });
    if (tamiInout)
        seq.Append(tamiInout->MoveIn(0.5f));
    // Inserted at time 0 so the swatter slides in alongside the hand; appended, it would wait for
    // the hand's half second.
    if (flyKiller)
        seq.Insert(0, flyKiller->Show());
    // 0.5 s is when the hand's MoveIn ends. Activating the swatter and starting the hint here
    // keeps both from happening during the slide.
    seq.InsertCallback(0.5f, [self] {
        GameSounds::Narration("narr_clean_27");
        if (!self)
            return;
        if (self->flyKiller)
            self->flyKiller->Activate();
        self->SetNonTouchSequence();
    });
    return seq;
}

engine::Tween ToiletScene::PlungeStep() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Tween seq = tw::Sequence(m);
    // This and the Inactivate below act at once, while the sequence is being built. The swatter is
    // therefore dead during the one-second wait before it slides out.
    SoundManager::Instance().StopEffectByKey(kBuzz);
    if (flyKiller)
        flyKiller->Inactivate(false);
    seq.AppendInterval(1);
    if (flyKiller)
        seq.Append(flyKiller->Hide());
    seq.AppendInterval(0.5f);
    if (plunger)
        seq.Append(plunger->Show());
    seq.Join(HandIn());
    AppendHint(seq);
    return seq;
}

engine::Tween ToiletScene::CleanerStep() {
    // Nothing slides out in this step, unlike the brush and flush steps, which begin by hiding the
    // previous tool.
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(0.5f);
    if (cleaner)
        seq.Append(cleaner->Show());
    seq.Join(HandIn());
    AppendHint(seq);
    return seq;
}

engine::Tween ToiletScene::BrushStep() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (cleaner)
        seq.Append(cleaner->Hide());
    seq.AppendInterval(1);
    if (brush)
        seq.Append(brush->Show());
    seq.Join(HandIn());
    AppendHint(seq);
    return seq;
}

engine::Tween ToiletScene::FlushStep() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<ToiletScene> self(this);
    engine::Tween seq = tw::Sequence(m).AppendInterval(1);
    if (brush)
        seq.Append(brush->Hide());
    seq.AppendInterval(1);
    // Zero scale is set before the popup is switched on, so it doesn't flash at full size ahead of
    // the scale tween.
    seq.AppendCallback([self] {
        Effect("bathroom_1_popup_open");
        if (self && self->popup) {
            self->popup->SetLocalScale({0, 0, 0});
            self->popup->SetActive(true);
        }
    });
    if (popup)
        seq.Append(tw::Scale(m, *popup, Vec3::One(), 0.5f).SetEase(engine::Ease::OutBack));
    if (popupBG)
        seq.Join(tw::FadeSprite(m, *popupBG, kPopupDim, 0.3f));
    AppendHint(seq);
    return seq;
}

engine::Tween ToiletScene::FinishStep() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<ToiletScene> self(this);
    // Counted from the start: the popup closes from 1 to 1.5 s, the flush runs at 1.5 s, the
    // praise comes at 4.8 s and the activity is cleared at 8.3 s.
    engine::Tween seq = tw::Sequence(m).AppendInterval(1);
    seq.AppendCallback([] { Effect("bathroom_1_popup_close"); });
    // Without a popup an equal pause stands in, which keeps the later times unchanged and gives
    // the dim's Join something to run beside.
    if (popup)
        seq.Append(tw::Scale(m, *popup, Vec3{0, 0, 1}, 0.5f).SetEase(engine::Ease::InBack));
    else
        seq.AppendInterval(0.5f);
    if (popupBG)
        seq.Join(tw::FadeSprite(m, *popupBG, 0, 0.3f));
    seq.AppendCallback([self] {
        Effect("bathroom_1_flush");
        if (!self)
            return;
        if (self->animationWater)
            self->animationWater->SetAnimation(0, "down", false);
        self->DownBubble();
        engine::TweenManager& tweens = self->GetEngine().Tweens();
        // These fades are started on their own and not appended, so they run beside the bubbles.
        // Their 2 s fit within the 3.3 s pause that follows.
        for (const auto& picture : {self->rendererStain, self->rendererSpray})
            if (picture)
                tw::FadeSprite(tweens, *picture, 0, 2);
    });
    seq.AppendInterval(3.3f);
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (self->animationWater)
            self->animationWater->SetAnimation(0, "idle_02", true);
        activity_kit::CopyAt(engine::Ref<engine::Object>(self->ParticleTemplate(kFinish)), Vec3{});
        GameSounds::RowSound("bathroom_1_tami_praise");
        GameSounds::RowSound("bathroom_1_particle");
    });
    seq.AppendInterval(3.5f);
    // Uses constants alone, so it needs no scene reference and runs even if the scene object is
    // gone.
    seq.AppendCallback([] { activity_kit::ClearActivity(kSceneIndex, kHubScene); });
    return seq;
}
