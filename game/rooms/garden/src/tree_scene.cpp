/*
 * Runs the garden activity as four steps, each a tween sequence built when SetStep is called.
 * AfterFade starts step 1; after that the tools drive the scene: finishing the cut calls for step
 * 2, handing out the bin's last slot for step 3 and taking the last leaf for step 4. BeforeFade
 * has to run first, because it picks the tree shape that the outline, the leaves and the scissors
 * share. Sequence callbacks that need the scene hold a Ref to it and test it, since the scene may
 * be gone when they fire.
 */
#include "game/rooms/garden/tree_scene.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/cloud_drift.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/rooms/garden/tree_scissors.h"
#include "game/rooms/garden/tree_tools.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using Norvu::Module::Analytics::AnalyticsManager;

namespace {

constexpr float kBlinkSeconds = 0.2f;
// A yoyo pass goes one way only, so six passes of 0.2 s make three full blinks in 1.2 s. An even
// count brings the outline back to the alpha it started from.
constexpr int kBlinkLoops = 6;
constexpr engine::Vec3 kFinishBurst{0, -2.7f, 0};

// Gives null both for an index out of range and for an empty entry, so callers need only one test.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].Get() : nullptr;
}

}  // namespace

// A saved index outside 0 to kShapes - 1 falls back to shape 0, so it can be used as an index
// afterwards.
int TreeScene::ValidShape(int saved) {
    return saved >= 0 && saved < kShapes ? saved : 0;
}

void TreeScene::BeforeFade() {
    SceneMNG::BeforeFade();
    DataMNG& data = DataMNG::Instance();
    const int shape = ValidShape(data.treeIndex);
    // TREE_INDEX keeps the shape of this visit while treeIndex already holds the next one. With
    // three shapes, 0 stores 1, 1 stores 2 and 2 wraps to 0. This happens before play starts, so
    // leaving halfway still moves on to the next shape.
    DataMNG::TREE_INDEX = shape;
    data.treeIndex = shape + 1 > kShapes - 1 ? 0 : shape + 1;
    DataMNG::SaveData();

    if (engine::Object* foliage = At(listLeafLeft, shape))
        foliage->SetActive(true);
    if (engine::SpriteRenderer* line = At(listTreeLine, shape))
        line->Owner().SetActive(true);
    // A shape without a list of its own leaves listLeafCut as it was.
    if (shape < static_cast<int>(listLeafCutByShape.size()))
        listLeafCut = listLeafCutByShape[static_cast<std::size_t>(shape)];
    // Each leaf learns its place in the list. The order matters: the scissors compare place
    // divided by count with their progress along the curve, so the list has to run in cutting
    // direction.
    for (std::size_t i = 0; i < listLeafCut.size(); ++i)
        if (listLeafCut[i])
            listLeafCut[i]->index = static_cast<int>(i);
    CloudDrift{9.5f, -9, 8}.Start(*this, listCloud);
    if (scissors) {
        // The same index selects the scissors' curve, which keeps the cut path in line with the
        // outline and leaves shown.
        scissors->index = shape;
        // The scissors may not have started yet; without their input taken, switching it off
        // would do nothing.
        scissors->Init();
        scissors->Inactivate(false);
    }
}

void TreeScene::AfterFade() {
    SceneMNG::AfterFade();
    SetStep(1);
    AnalyticsManager::Instance().ContentsClick(kContentKey);
}

void TreeScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void TreeScene::SkipScene(const std::string& scene) {
    DataMNG::STAGE_FROM = kSceneIndex;
    SceneMNG::SkipScene(scene);
}

// Builds the idle hint for the current step: guide sound, a scaling of the tool, then HintAgain.
// In step 4, or when the step's tool is missing, nothing is added.
void TreeScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    const char* sound = nullptr;
    engine::Object* tool = nullptr;
    if (nStep == 1 && scissors) {
        sound = "yard_3_scissors_guide";
        tool = &scissors->Owner();
    } else if (nStep == 2 && tongs) {
        sound = "yard_3_tong_guide";
        tool = &tongs->Owner();
    } else if (nStep == 3 && airblower) {
        sound = "yard_3_cleaner_guide";
        tool = &airblower->Owner();
    }
    if (tool == nullptr)
        return;
    // Capturing the bare pointer is enough because it points to a string literal, which lives as
    // long as the program.
    nonTouchSequence.AppendCallback([sound] { GameSounds::Effect(sound); })
        .Append(CommonOwn::NontouchScale(*tool))
        .AppendCallback(HintAgain());
}

// A number outside 1 to 4 still reaches the base class but leaves stepSequence_ untouched.
void TreeScene::SetStep(int step) {
    SceneMNG::SetStep(step);
    switch (step) {
        case 1:
            stepSequence_ = StepCut();
            break;
        case 2:
            stepSequence_ = StepTrash();
            break;
        case 3:
            stepSequence_ = StepLeaves();
            break;
        case 4:
            stepSequence_ = StepFinish();
            break;
        default:
            break;
    }
}

engine::Tween TreeScene::StepCut() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<TreeScene> self(this);
    engine::Tween seq = tw::Sequence(m);
    engine::SpriteRenderer* line = At(listTreeLine, DataMNG::TREE_INDEX);
    if (line != nullptr)
        seq.Append(tw::FadeSprite(m, *line, 0, kBlinkSeconds).SetLoops(kBlinkLoops, engine::LoopType::Yoyo));
    if (scissors)
        seq.Join(scissors->MoveIn());
    if (tamiHand)
        seq.Join(tamiHand->MoveIn(0.5f));
    if (line != nullptr)
        seq.Append(tw::FadeSprite(m, *line, 1, kBlinkSeconds));
    // The scissors get their input only in this last callback, so they cannot be grabbed while a
    // tween is still sliding them in.
    seq.AppendCallback([self] {
        if (!self)
            return;
        GameSounds::Narration("narr_clean_45");
        if (self->scissors)
            self->scissors->Activate();
        self->SetNonTouchSequence();
    });
    return seq;
}

// Counted from the start: input off at 0 s, scissors leaving at 0.5 s, burst at 1 s, camera moving
// from 4 s to 5 s, tongs from 5.5 s. Without a camera the tongs come one second earlier.
engine::Tween TreeScene::StepTrash() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<TreeScene> self(this);
    engine::Tween seq = tw::Sequence(m);
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (self->scissors)
            self->scissors->Inactivate(true);
        if (engine::SpriteRenderer* line = At(self->listTreeLine, DataMNG::TREE_INDEX))
            line->Owner().SetActive(false);
        self->KillNonTouchSequence();
    });
    // MoveOut is started from the callback instead of being appended, so its length does not hold
    // up the sequence and the burst comes 0.5 s after the scissors begin to leave.
    seq.AppendInterval(0.5f).AppendCallback([self] {
        if (self && self->scissors)
            self->scissors->MoveOut();
    });
    seq.AppendInterval(0.5f).AppendCallback([self] {
        if (!self)
            return;
        GameSounds::Effect("yard_3_particle_01");
        // Over the first outline whatever the shape: all three outline the same canopy.
        if (engine::SpriteRenderer* first = At(self->listTreeLine, 0))
            activity_kit::CopyAt(
                self->particles.size() > 1 ? self->particles[1] : engine::Ref<engine::Object>{},
                first->Owner().Position());
    });
    seq.AppendInterval(3).AppendCallback([] { GameSounds::Effect("yard_3_view_move"); });
    if (mainCamera)
        seq.Append(tw::MoveY(m, *mainCamera, kGroundViewY, 1).SetEase(engine::Ease::Linear));
    seq.AppendInterval(0.5f);
    if (tongs)
        seq.Append(tongs->MoveIn());
    seq.AppendCallback([self] {
        if (!self)
            return;
        GameSounds::Narration("narr_clean_46");
        self->SetNonTouchSequence();
    });
    return seq;
}

engine::Tween TreeScene::StepLeaves() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<TreeScene> self(this);
    // Called from inside the tongs' release: their input goes off from the sequence instead.
    engine::Tween seq = tw::Sequence(m)
                            .AppendCallback([self] {
                                if (self && self->tongs)
                                    self->tongs->Inactivate(true);
                            })
                            .AppendInterval(1.5f);
    // The bin asks for this step before the last piece has begun its drop, so the 1.5 s wait above
    // gives that piece time to fall before tongs and bin slide out together.
    if (tongs)
        seq.Append(tongs->MoveOut());
    if (bin)
        seq.Join(bin->MoveOut());
    seq.AppendInterval(0.5f);
    if (airblower)
        seq.Append(airblower->MoveIn());
    if (tamiHand)
        seq.Join(tamiHand->MoveIn(0.5f));
    seq.AppendCallback(HintAgain());
    return seq;
}

engine::Tween TreeScene::StepFinish() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<TreeScene> self(this);
    return tw::Sequence(m)
        .AppendInterval(1.5f)
        .AppendCallback([self] {
            if (self && self->airblower)
                self->airblower->MoveOut();
        })
        .AppendInterval(0.5f)
        .AppendCallback([self] {
            if (!self)
                return;
            activity_kit::Celebrate("yard_3_tami_praise", "yard_3_particle_03", {});
            if (self->particles.size() > 3)
                activity_kit::CopyAt(self->particles[3], kFinishBurst);
        })
        .AppendInterval(3.5f)
        .AppendCallback([] { activity_kit::ClearActivity(kSceneIndex, kHubScene); });
}
