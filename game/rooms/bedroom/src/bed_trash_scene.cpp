/*
 * Runs the trash scene from the rising of the bins to the loading of the next scene. Step 1
 * switches the pieces on once the bins are in place; sorted pieces leave listTrash through
 * PutItem, and CheckDone starts step 2 when the list is empty. The idle hint and the pulsing of
 * the bins are kept in members so that they can be stopped from outside.
 */
#include "game/rooms/bedroom/bed_trash_scene.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bedroom/bed_trash_tools.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using Norvu::Module::Analytics::AnalyticsManager;

// Also covers inputs that the layout check has added to the list, which may not have been switched
// off when the scene was built.
void BedTrashScene::BeforeFade() {
    SceneMNG::BeforeFade();
    for (const auto& input : inputs)
        if (input)
            input->SetEnabled(false);
}

void BedTrashScene::AfterFade() {
    SceneMNG::AfterFade();
    SetStep(1);
    AnalyticsManager::Instance().ContentsClick(kContentClick);
}

void BedTrashScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

// Stops both halves of the hint: the sequence, and whatever the hinted piece is still doing. The
// handle is replaced with an empty tween so that nothing refers to the killed one.
void BedTrashScene::KillNonTouchSequence() {
    nonTouchSequence.Kill();
    nonTouchSequence = engine::Tween();
    if (objNontouch)
        objNontouch->KillNontouch();
}

void BedTrashScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    if (nStep != 1)
        return;
    if (listTrash.empty())
        return;
    for (const auto& piece : listTrash)
        if (piece && piece->isPressed)
            return;  // the next release arms it again
    std::optional<engine::Ref<BedTrashObject>> pick = CommonOwn::GetRandomOne(listTrash);
    if (!pick || !*pick)
        return;
    // Remembered so that KillNonTouchSequence can reach the piece that was picked.
    objNontouch = *pick;
    engine::Ref<BedTrashObject> piece = *pick;
    nonTouchSequence.AppendCallback([] { GameSounds::Effect("bedroom_1_trash_guide"); });
    nonTouchSequence.Append(piece->Nontouch());
    nonTouchSequence.AppendCallback(HintAgain());
}

void BedTrashScene::SetStep(int step) {
    SceneMNG::SetStep(step);
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<BedTrashScene> self(this);
    switch (step) {
        case 1: {
            stepSequence_ = tw::Sequence(m);
            // The bins are joined, not appended, so they rise together and the callback waits for
            // both.
            for (const auto& bin : listBin)
                if (bin)
                    stepSequence_.Join(bin->Show());
            stepSequence_.AppendCallback([self] {
                if (!self)
                    return;
                GameSounds::RowSound("narr_clean_33");
                for (const auto& input : self->inputs)
                    if (input)
                        input->SetEnabled(true);
                self->SetNonTouchSequence();
            });
            return;
        }
        case 2: {
            stepSequence_ = tw::Sequence(m).AppendInterval(1);
            // Nested in the step sequence, so unlike a tween started from a callback its length
            // counts. If the bins take h seconds to sink, the burst comes at 2 + h and the next
            // scene at 5 + h.
            engine::Tween hide = tw::Sequence(m);
            for (const auto& bin : listBin)
                if (bin)
                    hide.Join(bin->Hide());
            stepSequence_.Append(hide)
                .AppendInterval(1)
                .AppendCallback([self] {
                    if (self && self->particles.size() > 1)
                        activity_kit::CopyAt(self->particles[1], {0, 0, 0});
                    GameSounds::RowSound("bedroom_1_particle_02");
                })
                .AppendInterval(3)
                .AppendCallback([] { CommonOwn::LoadScene(kNextScene, false); });
            return;
        }
        default:
            engine::LogError("Error");
    }
}

// The step test lets the ending start once only, however often this is called.
void BedTrashScene::CheckDone() {
    if (nStep == 1 && listTrash.empty())
        SetStep(2);
}

// Only takes the piece off the list; the end of the scene is noticed by CheckDone, which needs its
// own call afterwards. A piece that is not listed changes nothing.
void BedTrashScene::PutItem(BedTrashObject& piece) {
    listTrash.erase(std::remove(listTrash.begin(), listTrash.end(), engine::Ref<BedTrashObject>(&piece)),
                    listTrash.end());
}

// The pulse repeats without end, so each call has to be followed at some point by KillScaleLoop. A
// missing bin is passed over.
void BedTrashScene::SetScaleLoop(bool isFood) {
    const std::size_t index = isFood ? 0 : 1;
    if (index >= listBin.size() || !listBin[index])
        return;
    engine::Object& bin = listBin[index]->Owner();
    binLoops_.push_back(tw::Scale(GetEngine().Tweens(), bin, engine::Vec3{1.1f, 1.1f, 1}, 0.5f)
                            .SetLoops(-1, engine::LoopType::Yoyo));
}

void BedTrashScene::KillScaleLoop() {
    for (const engine::Tween& loop : binLoops_)
        loop.Kill();
    binLoops_.clear();
    for (const auto& bin : listBin)
        if (bin) {
            // A killed pulse leaves the bin at whatever size it had reached, say 1.06, so the
            // scale is set back to one. The tweens must be stopped first, or they would go on
            // changing it.
            GetEngine().Tweens().KillTarget(&bin->Owner());
            bin->Owner().SetLocalScale(engine::Vec3::One());
        }
}
