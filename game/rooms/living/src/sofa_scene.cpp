/*
 * Runs the sofa activity as a fixed chain of states: vacuum the seat, fill the tear with cotton,
 * sew it, roll off the feathers, finish. SetState() admits only the next state, stops the idle
 * hint and keeps the new step's tween sequence in stepSequence_. While that sequence is active the
 * step is setting up and Skip() refuses to act. Step methods call into the tools while they build
 * a sequence, whereas the callbacks inside run later and so test a Ref to the scene before using
 * it.
 */
#include "game/rooms/living/sofa_scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/core/guide_hand.h"
#include "game/rooms/living/sofa_cotton.h"
#include "game/rooms/living/sofa_needle.h"
#include "game/rooms/living/sofa_popup.h"
#include "game/rooms/living/sofa_roller.h"
#include "game/rooms/living/sofa_vacuum.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using engine::Vec3;
using GameSounds::Effect;
using GameSounds::RowSound;
using Norvu::Module::Analytics::AnalyticsManager;

namespace {

// Null for an unset object as well as for one without a Needle, so callers need a single test.
Needle* NeedleOf(const engine::Ref<engine::Object>& object) {
    return object ? object->GetComponent<Needle>() : nullptr;
}

}  // namespace

void SofaScene::AfterFade() {
    SceneMNG::AfterFade();
    AnalyticsManager::Instance().ContentsClick(kContentKey);
    SetState(State::Vacuum);
    // The vacuum step has been built by now but not played: its last callback calls Activate(),
    // once the camera has moved and the vacuum has slid in.
    if (vacuum)
        vacuum->Inactivate(false);
}

void SofaScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void SofaScene::SkipScene(const std::string& scene) {
    // Written first, so the value is in place when the base class handles the skip.
    DataMNG::STAGE_FROM = kSceneIndex;
    SceneMNG::SkipScene(scene);
}

// SetState() calls this while _state still holds the state being left, so leaving Needle also goes
// through the branch below.
void SofaScene::KillNonTouchSequence() {
    SceneMNG::KillNonTouchSequence();
    // A hint stopped in the middle of its dip must not leave the pass check off.
    if (_state == State::Needle)
        if (Needle* needle = NeedleOf(objectNeedle))
            needle->SetChekingPass();
}

void SofaScene::SetNonTouchSequence() {
    // The base call comes first, since the hint for the current state is then appended to
    // nonTouchSequence.
    SceneMNG::SetNonTouchSequence();
    engine::TweenManager& m = GetEngine().Tweens();
    switch (_state) {
        case State::Vacuum:
            nonTouchSequence.AppendCallback([] { Effect("living_3_cleaner_guide"); });
            if (objectVacuum)
                nonTouchSequence.Append(CommonOwn::NontouchScale(*objectVacuum));
            break;
        case State::Cotton:
            nonTouchSequence.AppendCallback([] { Effect("living_3_cotton_guide"); });
            if (popupSofa && popupSofa->cottonBasket)
                nonTouchSequence.Append(CommonOwn::NontouchScale(popupSofa->cottonBasket->Owner()));
            break;
        case State::Needle: {
            Needle* needle = NeedleOf(objectNeedle);
            if (needle == nullptr)
                break;
            engine::Ref<Needle> ref(needle);
            auto checking = [ref](bool on) {
                if (ref)
                    ref->isCheckingPass = on;
            };
            nonTouchSequence.AppendCallback([checking] {
                Effect("living_3_sew_guide");
                checking(false);
            });
            // The dip never counts as a pass: the check is off while it runs.
            engine::Object& object = needle->Owner();
            // Where the needle stands when the hint is armed. The path low, rest, low, rest takes
            // 0.4 s and ends here, so a hint that runs through leaves the needle in its place.
            const Vec3 rest = object.Position();
            const Vec3 low = rest - Vec3{0, Needle::kHintDip, 0};
            for (const Vec3& to : {low, rest, low, rest})
                nonTouchSequence.Append(tw::Move(m, object, to, 0.1f));
            nonTouchSequence.AppendCallback([checking] { checking(true); });
            break;
        }
        case State::Roller:
            nonTouchSequence.AppendCallback([] { Effect("living_3_tape_guide"); });
            if (roller)
                nonTouchSequence.Append(CommonOwn::NontouchScale(roller->Owner()));
            break;
        case State::Finish:
            break;
    }
    // Appended in each state, even when no tool was found to animate. The end of one round arms
    // the next, so hints repeat until KillNonTouchSequence().
    nonTouchSequence.AppendCallback(HintAgain());
}

// Relies on State being declared in the order of play without gaps. From Cotton only Needle
// passes; Cotton again or a jump to Roller is refused. Before the first step _state does not count
// yet, so only Vacuum is let in.
bool SofaScene::IsNextState(State state) const {
    if (!started_)
        return state == State::Vacuum;
    return static_cast<int>(state) == static_cast<int>(_state) + 1;
}

void SofaScene::SetState(State state) {
    if (!IsNextState(state)) {
        // A refused request leaves the running step and its hint as they are, so a repeated call
        // from a tool has no effect beyond this log entry.
        engine::LogWarning("SofaScene: state " + std::to_string(static_cast<int>(state)) +
                           " is not next after " + std::to_string(static_cast<int>(_state)));
        return;
    }
    // Has to come before _state changes: KillNonTouchSequence() looks at the old state to decide
    // whether the needle's pass check must be restored.
    KillNonTouchSequence();
    started_ = true;
    _state = state;
    switch (state) {
        case State::Vacuum:
            stepSequence_ = VacuumStep();
            break;
        case State::Cotton:
            stepSequence_ = CottonStep();
            break;
        case State::Needle:
            stepSequence_ = NeedleStep();
            break;
        case State::Roller:
            stepSequence_ = RollerStep();
            break;
        case State::Finish:
            stepSequence_ = FinishStep();
            break;
    }
}

// Moves on from Vacuum, Cotton or Needle and switches off the tool left behind. In Roller and
// Finish it does nothing; Finish is requested by the roller once the feathers are collected.
void SofaScene::Skip() {
    if (!started_)
        return;
    // A step still being set up finishes first: its pending calls would act on the next one.
    if (stepSequence_.IsActive()) {
        engine::LogWarning("SofaScene: skip ignored while the step is setting up");
        return;
    }
    // The next state first: its set-up kills the hint, which in Needle would switch the pass
    // check back on.
    switch (_state) {
        case State::Vacuum:
            SetState(State::Cotton);
            if (vacuum)
                vacuum->SwitchOff();
            break;
        case State::Cotton:
            SetState(State::Needle);
            if (popupSofa && popupSofa->cottonBasket)
                popupSofa->cottonBasket->SwitchOff();
            break;
        case State::Needle:
            SetState(State::Roller);
            if (Needle* needle = NeedleOf(objectNeedle))
                needle->SwitchOff();
            break;
        case State::Roller:
        case State::Finish:
            break;
    }
}

// Takes one second either way: without a camera an equal pause replaces the move, so the sounds
// and later parts of a step keep their timing.
engine::Tween SofaScene::CameraTo(Vec3 position) {
    engine::Camera* camera = Norvu::Module::ScreenEffect::FindMainCamera(GetEngine());
    if (camera == nullptr)
        return tw::Interval(GetEngine().Tweens(), 1);
    return tw::Move(GetEngine().Tweens(), camera->Owner(), position, 1).SetEase(engine::Ease::Linear);
}

engine::Tween SofaScene::VacuumStep() {
    engine::Ref<SofaScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(0.5f);
    seq.AppendCallback([] { Effect("living_3_lookdown"); });
    seq.Append(CameraTo(kCameraSeat));
    seq.AppendCallback([] { RowSound("narr_clean_16"); });
    seq.AppendInterval(1);
    seq.AppendCallback([] { Effect("living_3_cleaner_appear"); });
    if (vacuum)
        seq.Append(vacuum->Show());
    // Input and hint start together after the slide in, so the hint does not scale a tool that is
    // still arriving.
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (self->vacuum)
            self->vacuum->Activate();
        self->SetNonTouchSequence();
    });
    return seq;
}

// Runs as two sequences. The first puts the vacuum away and moves the camera up to the sofa; its
// last callback opens the popup and stores the popup's own sequence in stepSequence_, so Skip()
// keeps refusing until the popup is open.
engine::Tween SofaScene::CottonStep() {
    engine::Ref<SofaScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(1);
    seq.AppendCallback([] { Effect("living_3_cleaner_disappear"); });
    if (vacuum)
        seq.Append(vacuum->Hide());
    seq.AppendCallback([self] {
        if (self)
            activity_kit::Celebrate("", "living_3_particle_01", self->particleDustDone);
    });
    seq.AppendInterval(2.5f);
    seq.AppendCallback([] { Effect("living_3_lookup"); });
    seq.Append(CameraTo(kCameraSofa));
    seq.AppendInterval(1);
    // Without a popup the step ends here and no hint is armed.
    seq.AppendCallback([self] {
        if (!self || !self->popupSofa)
            return;
        // The hint is armed only once the popup is open; until then the step is setting up.
        self->stepSequence_ = self->popupSofa->Open().AppendCallback(self->HintAgain());
    });
    return seq;
}

engine::Tween SofaScene::NeedleStep() {
    // The needle arms the hint itself once it is shown.
    return popupSofa ? popupSofa->SetNeedleState() : engine::Tween();
}

// Close() swaps the seat picture and hides the basket while this sequence is still being built.
// The roller and the hand are switched on only one second after the popup has closed.
engine::Tween SofaScene::RollerStep() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<SofaScene> self(this);
    engine::Tween seq = tw::Sequence(m);
    if (popupSofa)
        seq.Append(popupSofa->Close());
    seq.AppendInterval(1);
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (self->roller)
            self->roller->Owner().SetActive(true);
        if (self->tamiHand)
            self->tamiHand->SetActive(true);
        Effect("living_3_tape_appear");
    });
    if (roller) {
        engine::Object& tool = roller->Owner();
        // Where the roller will rest, not where it stands now: the layout puts it at x 9 with a
        // movingDistance of 4, so it rests at x 5. The hand is aimed at that place because it
        // comes in alongside the roller.
        const Vec3 rollerIn = tool.Position() - Vec3{roller->inOut ? roller->inOut->movingDistance : 0, 0, 0};
        seq.Append(roller->Show());
        if (GuideHand* hand = GuideHand::Of(tamiHand)) {
            hand->Aim(activity_kit::GrabPointAt(tool, rollerIn));
            seq.Join(hand->In(CommonOwn::VERTICAL_MOVE_TIME));
        }
    }
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (self->roller)
            self->roller->Activate(true);
        self->SetNonTouchSequence();
    });
    return seq;
}

engine::Tween SofaScene::FinishStep() {
    engine::Ref<SofaScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(1.5f);
    seq.AppendCallback([] { Effect("living_3_tape_disappear"); });
    if (roller)
        seq.Append(roller->Hide());
    seq.AppendCallback([self] {
        if (self)
            activity_kit::Celebrate("living_1_tami_praise2", "living_3_particle_03", self->particleSceneDone);
    });
    seq.AppendInterval(3);
    // Needs two constants and nothing from the scene object, so unlike the other callbacks it
    // carries no Ref to test.
    seq.AppendCallback([] { activity_kit::ClearActivity(kSceneIndex, kHubScene); });
    return seq;
}
