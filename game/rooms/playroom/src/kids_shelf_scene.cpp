/*
 * Runs one shelf scene step by step. BeforeFade numbers the objects, AfterFade fills the baskets
 * from the saved order and enters step 1, in which the basket slides in and the child tidies up. A
 * landed object calls CheckDone, which either restarts the hint or enters the closing step: 2
 * leads from the toys to the books, 3 ends the activity. The closing steps share one sequence and
 * differ in their praise and in the scene loaded at the end.
 */
#include "game/rooms/playroom/kids_shelf_scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/rooms/playroom/kids_shelf_bin.h"
#include "game/rooms/playroom/kids_shelf_object.h"
#include "game/rooms/playroom/shelf_popup.h"
#include "game/rooms/playroom/shelf_popup_tools.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using GameSounds::RowSound;
using Norvu::Module::Analytics::AnalyticsManager;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

// The numbers must be in place before AfterFade hands the baskets their order. An empty entry is
// skipped but still uses up its number, so the objects after it keep theirs.
void KidsShelfScene::BeforeFade() {
    SceneMNG::BeforeFade();
    for (size_t i = 0; i < listObject.size(); ++i)
        if (listObject[i])
            listObject[i]->index = static_cast<int>(i);
}

// Falls back to the list of a freshly made DataMNG, which holds the default order. The saved data
// itself is not changed.
std::vector<int> KidsShelfScene::SavedOrder(const std::vector<int>& saved) {
    if (DataMNG::IsKidsToyOrder(saved))
        return saved;
    engine::LogError(
        "KidsShelfScene: listKidsToy is not two orders of the toys and the books; the default order serves");
    return DataMNG().listKidsToy;
}

void KidsShelfScene::AfterFade() {
    SceneMNG::AfterFade();
    const std::vector<int> order = SavedOrder(DataMNG::Instance().listKidsToy);
    // The order is one list of ten cut into two halves: basket 0 gets entries 0..4 and basket 1
    // gets 5..9. SavedOrder has checked the list before it is sliced. A missing basket is skipped
    // without shifting the other's half.
    for (size_t b = 0; b < listBin.size() && b < 2; ++b)
        if (listBin[b])
            listBin[b]->Init({order.begin() + static_cast<long>(b * kPerBasket),
                              order.begin() + static_cast<long>((b + 1) * kPerBasket)});
    SetStep(1);
}

void KidsShelfScene::OnBackButtonPressed(const std::string& scene) {
    // The playtime is reported before the base class handles the press, which may leave the scene.
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void KidsShelfScene::SkipScene(const std::string& scene) {
    // Skipping the toys only leads on to the books, so the stage is recorded just for the books,
    // whose skip leads to the hub.
    if (isBook)
        DataMNG::STAGE_FROM = kSceneIndex;
    SceneMNG::SkipScene(scene);
}

// Builds the hint for what the child has to do now. The basket is the default, but an open popup
// takes precedence and points to its tool: the spray for the duck, the glue for the book. Outside
// step 1 no hint is added, nor when the chosen target is missing.
void KidsShelfScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    if (nStep != 1)
        return;
    const char* key = "playroom_3_basket_guide";
    engine::Object* target = GetBin() != nullptr ? &GetBin()->Owner() : nullptr;
    if (popupDuck && popupDuck->IsOpen()) {
        key = "playroom_3_spray_guide";
        target = spray ? &spray->Owner() : nullptr;
    } else if (popupBook && popupBook->IsOpen()) {
        key = "playroom_4_bond_guide";
        target = glue ? &glue->Owner() : nullptr;
    }
    if (target == nullptr)
        return;
    const std::string sound = key;
    nonTouchSequence.AppendCallback([sound] { RowSound(sound); });
    nonTouchSequence.Append(CommonOwn::NontouchScale(*target));
    nonTouchSequence.AppendCallback(HintAgain());
}

// Step 1 brings the basket in, steps 2 and 3 close the scene, and any other number goes no further
// than the base class.
void KidsShelfScene::SetStep(int step) {
    SceneMNG::SetStep(step);
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<KidsShelfScene> self(this);
    KidsShelfBin* bin = GetBin();
    if (step == 1) {
        // Stays true while the basket slides in. The callback at the end of the slide sets it to
        // false and starts the hint, so this holds even without a basket, when the callback runs
        // at once.
        ScreenEffectManager::Instance().SetTouchable(true);
        stepSequence_ = tw::Sequence(m);
        if (bin != nullptr)
            stepSequence_.Append(bin->MoveIn());
        stepSequence_.AppendCallback([self] {
            if (!self)
                return;
            RowSound(self->isBook ? "narr_clean_41" : "narr_clean_40");
            ScreenEffectManager::Instance().SetTouchable(false);
            self->SetNonTouchSequence();
        });
        return;
    }
    if (step != 2 && step != 3)
        return;
    // The order is wait, basket out, wait, praise, kPraiseSeconds, next scene. Without a basket
    // only its slide is left out, so the scene still moves on.
    stepSequence_ = tw::Sequence(m).AppendInterval(kLeaveWait);
    if (bin != nullptr)
        stepSequence_.Append(bin->MoveOut());
    stepSequence_.AppendInterval(kLeaveWait);
    const bool last = step == 3;
    stepSequence_.AppendCallback([self, last] {
        if (!self)
            return;
        if (last) {
            // Effect 1 serves as the praise burst; with fewer than two effects an empty reference
            // is passed instead of reading past the list.
            activity_kit::Celebrate(
                "playroom_4_tami_praise", "playroom_4_particle_03",
                self->particles.size() > 1 ? self->particles[1] : engine::Ref<engine::Object>());
        } else {
            RowSound("playroom_3_particle_02");
            if (self->particles.size() > 1)
                activity_kit::Show(self->particles[1]);
        }
    });
    stepSequence_.AppendInterval(kPraiseSeconds);
    // Captures only the flag, so leaving the scene does not depend on the controller reference.
    stepSequence_.AppendCallback([last] {
        if (last)
            activity_kit::ClearActivity(kSceneIndex, kHubScene);
        else
            CommonOwn::LoadScene(kBookSceneName, false);
    });
}

// The step test keeps a late call from starting the closing sequence twice. A missing basket
// counts as done, so the scene cannot get stuck.
void KidsShelfScene::CheckDone() {
    if (nStep != 1)
        return;
    KidsShelfBin* bin = GetBin();
    if (bin == nullptr || bin->IsDone())
        SetStep(isBook ? 3 : 2);
    else
        SetNonTouchSequence();
}

KidsShelfBin* KidsShelfScene::GetBin() const {
    const size_t index = isBook ? 1 : 0;
    return index < listBin.size() ? listBin[index].Get() : nullptr;
}

void KidsShelfScene::SetActivateAllBin(bool on) {
    for (const auto& bin : listBin) {
        if (!bin)
            continue;
        if (on)
            bin->Activate();
        else
            bin->Inactivate(false);
    }
}

// Objects still in the basket or in the hand are left out, because isDone is set only on landing.
void KidsShelfScene::JumpAll() {
    for (const auto& object : listObject)
        if (object && object->isDone)
            object->DoJump();
}

// The template itself stays untouched for the next landing. Only the copy is destroyed, after a
// delay of 3, so copies do not pile up. An index past the list shows nothing.
void KidsShelfScene::PutParticle(size_t index, engine::Vec3 position) {
    if (index < particles.size())
        if (engine::Object* copy = activity_kit::CopyAt(particles[index], position))
            GetEngine().Destroy(copy, 3);
}

// Returns one line for each shortfall and an empty list when the scene is complete. Counting null
// entries as well as the size catches a list of the right length with holes in it.
std::vector<std::string> KidsShelfScene::DataShortfalls() const {
    std::vector<std::string> lines;
    if (listObject.size() != kObjects || std::count(listObject.begin(), listObject.end(), nullptr) > 0)
        lines.push_back("listObject has " + std::to_string(listObject.size()) + " objects of 10");
    if (listBin.size() != 2 || !listBin[0] || !listBin[1])
        lines.push_back("listBin must hold the toy basket, then the book basket");
    for (size_t b = 0; b < listBin.size(); ++b)
        if (listBin[b] && listBin[b]->listPosition.size() != static_cast<size_t>(kPerBasket))
            lines.push_back("listBin entry " + std::to_string(b) + " has " +
                            std::to_string(listBin[b]->listPosition.size()) + " spots of 5");
    // More spots than five are fine: the default layout has six, one of them spare.
    if (listSpot.size() < static_cast<size_t>(kPerBasket))
        lines.push_back("listSpot has " + std::to_string(listSpot.size()) + " shelf spots for 5 objects");
    if (!popupDuck || !popupBook || !spray || !glue || !tamiHand)
        lines.push_back("the popups, their tools and tamiHand must all be set");
    if (particles.size() != kParticles || std::count(particles.begin(), particles.end(), nullptr) > 0)
        lines.push_back("particles has " + std::to_string(particles.size()) + " templates of 3");
    return lines;
}
