/*
 * Runs the sorting scene in two steps. In step 1 the boxes slide in, touch is switched on and
 * hints repeat while objects remain in listObject; in step 2 a burst plays, the put order is saved
 * and the next scene loads. Boxes remove objects from listObject as they take them and call
 * CheckDone after the landing, which either starts step 2 or arms the hint again. Objects call in
 * on press and release to stop the hint and to start and stop the pulse of their box.
 */
#include "game/rooms/playroom/box_scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/rooms/playroom/box_bin.h"
#include "game/rooms/playroom/box_object.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using GameSounds::RowSound;
using Norvu::Module::Analytics::AnalyticsManager;

void BoxScene::BeforeFade() {
    SceneMNG::BeforeFade();
    // The index is fixed before sorting starts, because listObject shrinks as objects are put and
    // positions shift. The object from place 7 still reports 7 after three others have gone, which
    // PutOrder depends on.
    for (size_t i = 0; i < listObject.size(); ++i)
        if (listObject[i])
            listObject[i]->index = static_cast<int>(i);
    for (const auto& input : inputs)
        if (input)
            input->SetEnabled(false);
}

void BoxScene::AfterFade() {
    SceneMNG::AfterFade();
    SetStep(1);
    AnalyticsManager::Instance().ContentsClick(kContentKey);
}

void BoxScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void BoxScene::KillNonTouchSequence() {
    SceneMNG::KillNonTouchSequence();
    // The hint's scaling is a tween of its own, not part of nonTouchSequence, so the base call
    // does not cover it.
    if (sequenceKill.IsActive())
        sequenceKill.Kill(true);
    sequenceKill = {};
}

void BoxScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    if (nStep != 1)
        return;
    // A held object's own way home or put re-arms the hint.
    for (const auto& object : listObject)
        if (object && object->isPressed)
            return;
    // An empty list gives no pick, and then neither a hint nor a repeat is queued.
    const auto picked = CommonOwn::GetRandomOne(listObject);
    if (!picked || !*picked)
        return;
    engine::Ref<BoxObject> target = *picked;
    engine::Ref<BoxScene> self(this);
    // The scaling starts inside the callback so that sequenceKill holds it only once it is
    // running. Because it is not appended, the interval below is what keeps the repeat from
    // following at once.
    nonTouchSequence.AppendCallback([self, target] {
        RowSound("playroom_2_toys_guide");
        if (self && target)
            self->sequenceKill = CommonOwn::NontouchScale(target->Owner());
    });
    nonTouchSequence.AppendInterval(0.8f);
    nonTouchSequence.AppendCallback(HintAgain());
}

void BoxScene::SetStep(int step) {
    SceneMNG::SetStep(step);
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<BoxScene> self(this);
    if (step == 1) {
        stepSequence_ = tw::Sequence(m);
        stepSequence_.AppendCallback([] { RowSound("playroom_2_basket_appear"); });
        // The slides are joined in a sequence of their own so that both boxes come in together,
        // after the sound.
        engine::Tween slide = tw::Sequence(m);
        for (const auto& bin : listBin)
            if (bin)
                slide.Join(bin->MoveIn());
        stepSequence_.Append(slide);
        stepSequence_.AppendCallback([self] {
            if (!self)
                return;
            RowSound("narr_clean_39");
            // Touch opens only when the boxes are in place, so nothing can be dropped while they
            // are still moving in.
            for (const auto& input : self->inputs)
                if (input)
                    input->SetEnabled(true);
            self->SetNonTouchSequence();
        });
    } else if (step == 2) {
        stepSequence_ = tw::Sequence(m).AppendInterval(kBurstWait);
        stepSequence_.AppendCallback([self] {
            RowSound("playroom_2_particle_02");
            if (self && self->particles.size() > 1)
                activity_kit::CopyAt(self->particles[1], self->particles[1]->Position());
        });
        stepSequence_.AppendInterval(kLeaveWait);
        stepSequence_.AppendCallback([self] {
            if (!self)
                return;
            // The order is stored and saved before the next scene is loaded.
            DataMNG::Instance().listKidsToy = self->PutOrder();
            DataMNG::SaveData();
            CommonOwn::LoadScene(kNextScene, false);
        });
    }
}

void BoxScene::CheckDone() {
    if (nStep != 1)
        return;
    if (listObject.empty())
        SetStep(2);
    else
        SetNonTouchSequence();
}

void BoxScene::SetScaleLoop(bool isToy) {
    const size_t index = isToy ? 0 : 1;
    if (index >= listBin.size() || !listBin[index])
        return;
    // The pulse loops without end, so an earlier one has to be killed before its handle is
    // overwritten.
    scaleLoop_.Kill();
    scaleLoop_ = tw::Scale(GetEngine().Tweens(), listBin[index]->Owner(),
                           engine::Vec3{kPulseScale, kPulseScale, kPulseScale}, kPulseSeconds)
                     .SetLoops(-1, engine::LoopType::Yoyo);
}

void BoxScene::KillScaleLoop() {
    scaleLoop_.Kill();
    // Killing the loop leaves the box at whatever scale it had reached, so both boxes are set back
    // to 1.
    for (const auto& bin : listBin)
        if (bin)
            bin->Owner().SetLocalScale({1, 1, 1});
}

void BoxScene::PutParticle(size_t index, engine::Vec3 position) {
    if (index < particles.size())
        if (engine::Object* copy = activity_kit::CopyAt(particles[index], position))
            GetEngine().Destroy(copy, 2);
}

// Lists the start places of the objects, box by box and in put order within a box. Toys 2 and 0
// followed by book 7 give 2, 0, 7, even if the book was put first.
std::vector<int> BoxScene::PutOrder() const {
    std::vector<int> order;
    for (const auto& bin : listBin)
        if (bin)
            for (const auto& object : bin->listObject)
                if (object)
                    order.push_back(object->index);
    return order;
}

std::vector<std::string> BoxScene::DataShortfalls() const {
    std::vector<std::string> lines;
    // The size is tested first, so entries 0 and 1 are read only when they exist.
    if (listBin.size() != 2 || !listBin[0] || !listBin[1] || !listBin[0]->isToy || listBin[1]->isToy)
        lines.push_back("listBin must hold the toy box, then the book box");
    if (listObject.size() != kObjects)
        lines.push_back("listObject has " + std::to_string(listObject.size()) + " objects of 10");
    // The first kToys entries must be toys and the rest books; a null entry is reported in the
    // same way.
    for (size_t i = 0; i < listObject.size(); ++i)
        if (!listObject[i] || listObject[i]->isToy != (static_cast<int>(i) < kToys))
            lines.push_back("listObject entry " + std::to_string(i) + " must be a " +
                            (static_cast<int>(i) < kToys ? "toy" : "book"));
    for (const auto& bin : listBin)
        if (bin && bin->listPosition.size() < static_cast<size_t>(kToys))
            lines.push_back(std::string(bin->isToy ? "the toy box's" : "the book box's") +
                            " listPosition has " + std::to_string(bin->listPosition.size()) +
                            " slots for 5 objects");
    if (particles.size() != kParticles || !particles[0] || !particles[1])
        lines.push_back("particles has " + std::to_string(particles.size()) + " templates of 2");
    if (inputs.size() != listObject.size())
        lines.push_back("inputs has " + std::to_string(inputs.size()) + " entries for " +
                        std::to_string(listObject.size()) + " objects");
    return lines;
}
