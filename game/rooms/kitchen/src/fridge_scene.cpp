/*
 * Runs the fridge activity as a chain of steps: rotten food, cleanser, stains, racks, stocking and
 * the closing praise. SetState is the one place where a step begins; it builds that step's
 * entrance as a tween sequence and enables what the player needs. The tools report back through
 * SetState, CheckShelfDone or TryPutFood, and the lists they share with the scene, such as
 * listRottenFood and listShelf, tell it what is left to do. Between touches an idle hint chosen by
 * the current step plays, and it is stopped on a press and armed again afterwards.
 */
#include "game/rooms/kitchen/fridge_scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/sound/sound_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/fridge_stickerbar.h"
#include "game/core/game_sounds.h"
#include "game/rooms/kitchen/fridge_food_guide.h"
#include "game/rooms/kitchen/fridge_rotten.h"
#include "game/rooms/kitchen/fridge_shelf.h"
#include "game/rooms/kitchen/fridge_wipe.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using GameSounds::Effect;
using Norvu::Module::Analytics::AnalyticsManager;

namespace {

constexpr float kStepGap = 0.5f;
constexpr float kClothLeavesAfter = 1;
constexpr float kHintTurn = 2;
constexpr float kHintTurnSeconds = 0.2f;
constexpr float kParticleLife = 2;

// The key is kept as a bare pointer until the callback runs, so it must outlive the sequence. The
// callers here pass string literals, which do.
void EffectCallback(engine::Tween& sequence, const char* key) {
    sequence.AppendCallback([key] { Effect(key); });
}

}  // namespace

// Input stays off through the fade; the first step turns the rotten foods' inputs on once the bin
// has come in.
void FridgeScene::BeforeFade() {
    SceneMNG::BeforeFade();
    for (const auto& input : inputs)
        if (input)
            input->SetEnabled(false);
}

void FridgeScene::AfterFade() {
    SceneMNG::AfterFade();
    // Keeps sounding through the rotten food step; entering the Cleanser step stops it.
    Norvu::Module::Sound::SoundManager::Instance().PlayEffectByKey("kitchen_2_fly", -1, true, 0, {});
    SetState(State::FridgeObject);
    AnalyticsManager::Instance().ContentsClick(kContentClick);
}

// Starts a step: ends the previous entrance, records the state, then builds the new entrance. A
// value outside the enum throws before anything has changed. The entrance is assembled at once but
// plays later, so code outside the callbacks takes effect immediately and code inside them waits
// its turn.
void FridgeScene::SetState(State state) {
    if (static_cast<int>(state) < 0 || static_cast<int>(state) > static_cast<int>(State::Finish))
        throw std::out_of_range("state");
    // A tool may finish its step while the step's entrance still plays (the bottle tapped as it
    // slides in): the entrance ends first, so the next step's moves start from where it ends.
    stepSequence_.Kill(true);
    _state = state;
    SetStep(static_cast<int>(state));
    engine::Ref<FridgeScene> self(this);
    auto arm = HintAgain();
    // seq is a reference to the stored sequence, so what is appended below can still be ended by
    // the next SetState.
    engine::Tween& seq = stepSequence_ = tw::Sequence(GetEngine().Tweens());
    switch (state) {
        case State::FridgeObject:
            GameSounds::Narration("narr_clean_25");
            seq.Append(InOutTrashBin(true));
            seq.AppendCallback([self, arm] {
                if (!self)
                    return;
                // Stops at the shorter of the two lengths: with kRottenFoods at 5 and 3 inputs, i
                // runs from 0 to 2.
                for (size_t i = 0; i < kRottenFoods && i < self->inputs.size(); ++i)
                    if (self->inputs[i])
                        self->inputs[i]->SetEnabled(true);
                // Authored with too short a list of inputs, the foods are still switched on.
                for (const auto& food : self->listRottenFood)
                    if (food && food->userInput)
                        food->userInput->SetEnabled(true);
                arm();
            });
            break;
        case State::Cleanser:
            GameSounds::StopEffect("kitchen_2_fly");
            // The bin's shown flag flips while this line is built, not when the bin has left. The
            // cloth comes in after the bin is gone, and the cleanser after the cloth.
            seq.AppendInterval(kStepGap).Append(InOutTrashBin(false)).AppendInterval(kStepGap);
            seq.Append(InOutCloth(true)).AppendInterval(kStepGap);
            EffectCallback(seq, "kitchen_2_detergent_appear");
            if (cleanser)
                seq.Append(CommonOwn::InOutHorizontal(cleanser->Owner(), true, kInOutDistance,
                                                      CommonOwn::HORIZONTAL_MOVE_TIME));
            seq.AppendCallback(arm);
            break;
        case State::Stain:
            // Active before the cleanser slides out, so wiping can begin during that move. If the
            // last stain goes meanwhile, the cloth's count is already past its target and the
            // CheckDone in the callback below does nothing.
            if (cloth)
                cloth->Activate();
            EffectCallback(seq, "kitchen_2_detergent_disappear");
            if (cleanser)
                seq.Append(CommonOwn::InOutHorizontal(cleanser->Owner(), false, kInOutDistance,
                                                      CommonOwn::HORIZONTAL_MOVE_TIME));
            seq.AppendCallback([self, arm] {
                arm();
                // Authored without stains, there is nothing to wipe and the step ends here.
                if (self && self->cloth)
                    self->cloth->CheckDone();
            });
            break;
        case State::Shelf:
            seq.AppendInterval(kClothLeavesAfter);
            EffectCallback(seq, "kitchen_2_towel_disappear");
            // The distance is what remains from the cloth's present place to kClothAwayX, because
            // the player may have left it anywhere. With the cloth at 3 and the goal at 20 it is
            // 17.
            if (cloth)
                seq.Append(CommonOwn::InOutHorizontal(cloth->Owner(), false,
                                                      kClothAwayX - cloth->Owner().Position().x,
                                                      CommonOwn::POSTITION_UNSET_MOVE_TIME));
            seq.AppendCallback([self, arm] {
                if (!self)
                    return;
                arm();
                // Walks a copy, so the loop holds even if a rack leaves listShelf while they are
                // being activated.
                for (const auto& shelf : std::vector(self->listShelf))
                    if (shelf)
                        shelf->Activate();
            });
            break;
        case State::StockFood:
            // The shelf sprites change order right away, before the tray arrives with the food to
            // be placed.
            for (const auto& sprite : listShelfSprite)
                if (sprite)
                    sprite->SetSortingOrder(kShelfFrontOrder);
            // The tray is filled before it slides in, so it doesn't appear empty.
            if (stickerbar)
                stickerbar->InitStickerbar();
            seq.AppendInterval(kStepGap);
            EffectCallback(seq, "kitchen_2_stikerbar_appear");
            if (stickerbar)
                seq.Append(CommonOwn::InOutStickerbar(stickerbar->Owner(), true, kTrayInset));
            seq.AppendCallback([arm] {
                GameSounds::RowSound("narr_clean_26");
                arm();
            });
            break;
        case State::Finish:
            seq.AppendInterval(kStepGap);
            EffectCallback(seq, "kitchen_2_stikerbar_disappear");
            if (stickerbar)
                seq.Append(CommonOwn::InOutStickerbar(stickerbar->Owner(), false, kTrayInset));
            seq.AppendInterval(kStepGap);
            // The praise needs a third particle entry; with fewer, an empty reference is passed.
            // The wait after it holds back ClearActivity so the praise has time to play.
            seq.AppendCallback([self] {
                if (self)
                    activity_kit::Celebrate(
                        "kitchen_2_tami_praise", "kitchen_2_particle_03",
                        self->particles.size() > 2 ? self->particles[2] : engine::Ref<engine::Object>());
            });
            seq.AppendInterval(kPraiseSeconds);
            seq.AppendCallback([] { activity_kit::ClearActivity(kSceneIndex, kHubScene); });
            break;
    }
}

// Slides the bin in or out and returns the movement as a sequence. If the bin is already where it
// is wanted, or there is none, the sequence is empty, so callers can append it without checking.
// The flag changes at the call, which keeps a second call during the slide from starting another.
engine::Tween FridgeScene::InOutTrashBin(bool bIn) {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (_trashBinShow == bIn || !transformTrashBin)
        return seq;
    _trashBinShow = bIn;
    EffectCallback(seq, bIn ? "kitchen_2_can_appear" : "kitchen_2_can_disappear");
    seq.Append(CommonOwn::InOutVertical(*transformTrashBin, bIn, kInOutDistance));
    return seq;
}

// The hand and the cloth move together through Join. Unlike the bin there is no shown flag, so a
// repeated call would play the sound and the move again.
engine::Tween FridgeScene::InOutCloth(bool bIn) {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    EffectCallback(seq, bIn ? "kitchen_2_towel_appear" : "kitchen_2_towel_disappear");
    if (tamiHand)
        seq.Append(CommonOwn::InOutVertical(*tamiHand, bIn, kInOutDistance));
    if (cloth)
        seq.Join(CommonOwn::InOutVertical(cloth->Owner(), bIn, kInOutDistance));
    return seq;
}

// A rack calls this after taking itself off listShelf. The state test keeps an empty list from
// starting the stocking step at any other time.
void FridgeScene::CheckShelfDone() {
    engine::LogInfo("CheckShelfDone");
    if (listShelf.empty() && _state == State::Shelf)
        SetState(State::StockFood);
}

void FridgeScene::ShowFoodGuide(int index) {
    for (const auto& guide : listFoodGuide)
        if (guide)
            guide->Show(index);
}

void FridgeScene::HideFoodGuide() {
    for (const auto& guide : listFoodGuide)
        if (guide)
            guide->Hide();
}

// The new food joins the list first, so PlayRelease runs on it as well as on those placed earlier.
void FridgeScene::AddFoodSet(FridgeFood& food) {
    listFoodSet.emplace_back(&food);
    for (const auto& placed : listFoodSet)
        if (placed)
            placed->PlayRelease();
}

// Returns true when the food has been placed. False means the object is no guide, or this guide
// refused the food while another still takes its index. If the guide refuses and no other has room
// either, PutOver places the food here regardless.
bool FridgeScene::TryPutFood(FridgeFood& food, engine::Object& guideObject) {
    FridgeFoodGuide* guide = guideObject.GetComponent<FridgeFoodGuide>();
    if (guide == nullptr)
        return false;
    if (!guide->TryPut(food)) {
        // With too few guides authored, a food no guide has room for goes on any guide it is
        // dropped on, so the tray can still be emptied.
        const bool roomSomewhere = std::any_of(listFoodGuide.begin(), listFoodGuide.end(),
                                               [&food](const auto& g) { return g && g->Takes(food.index); });
        if (roomSomewhere)
            return false;
        guide->PutOver(food);
    }
    Effect("kitchen_2_foods_stick");
    food.Owner().SetLocalScale({1, 1, 1});
    AddFoodSet(food);
    food.Inactivate(false);
    if (food.sortingOrder)
        food.sortingOrder->PutBack();
    GameSounds::RowSound("kitchen_2_particle_02");
    PutParticle(1, food.Owner().Position());
    return true;
}

// Index 0 is used for a food landing in the bin, 1 for a levelled rack or a stocked food. An index
// past the list does nothing. The copy is destroyed after kParticleLife seconds and the template
// stays for the next use.
void FridgeScene::PutParticle(size_t index, engine::Vec3 position) {
    if (index < particles.size())
        if (engine::Object* copy = activity_kit::CopyAt(particles[index], position))
            GetEngine().Destroy(copy, kParticleLife);
}

// The base call comes first, because AppendHint adds to nonTouchSequence.
void FridgeScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    AppendHint();
}

// Adds the current step's hint to nonTouchSequence. Cases that find nothing to show break instead
// of returning, so the callback at the end is still appended and the hint gets another turn later.
void FridgeScene::AppendHint() {
    engine::Tween& hint = nonTouchSequence;
    switch (_state) {
        case State::FridgeObject: {
            if (listRottenFood.empty())
                break;
            for (const auto& food : listRottenFood)
                if (food && food->IsPressed())
                    return;  // the release arms it again
            // Two tests are needed: there may be no pick at all, or the picked reference may be
            // empty.
            const auto picked = CommonOwn::GetRandomOne(listRottenFood);
            if (!picked || !*picked)
                break;
            // Remembered so KillNonTouchSequence can correct its scale if the food has gone into
            // the bin.
            _trNontouch = *picked;
            EffectCallback(hint, "kitchen_2_rots_guide");
            hint.Append(CommonOwn::NontouchScale((*picked)->Owner()));
            break;
        }
        case State::Cleanser:
            EffectCallback(hint, "kitchen_2_detergent_guide");
            if (cleanser)
                hint.Append(CommonOwn::NontouchScale(cleanser->Owner()));
            break;
        case State::Stain:
            EffectCallback(hint, "kitchen_2_rack_guide");
            if (cloth)
                hint.Append(CommonOwn::NontouchScale(cloth->Owner()));
            break;
        case State::Shelf: {
            if (listShelf.empty())
                break;
            const auto& shelf = listShelf[static_cast<size_t>(
                GetEngine().RandomRange(0, static_cast<int>(listShelf.size())))];
            if (!shelf || !shelf->transformPivot)
                break;
            engine::Object& pivot = *shelf->transformPivot;
            const float b = pivot.Euler().z;
            engine::TweenManager& m = GetEngine().Tweens();
            EffectCallback(hint, "kitchen_2_foods_guide");
            // Rocks the rack about its present angle and ends where it began: from 10 degrees it
            // goes to 12, 8, 12 and 10, in 0.8 seconds. Without the final b the hint would leave
            // the rack at a changed tilt.
            for (const float to : {b + kHintTurn, b - kHintTurn, b + kHintTurn, b})
                hint.Append(tw::RotateZ(m, pivot, to, kHintTurnSeconds));
            break;
        }
        case State::StockFood:
            if (stickerbar)
                hint.Append(stickerbar->SetNontouchFoodStock());
            break;
        case State::Finish:
            break;
        default:
            throw std::out_of_range("");
    }
    hint.AppendCallback(HintAgain());
}

// A hinted food that was dropped in the bin belongs at the landed size. The scale is set after the
// base call, so it wins over whatever the hint left behind.
void FridgeScene::KillNonTouchSequence() {
    SceneMNG::KillNonTouchSequence();
    if (_trNontouch && _trNontouch->isDone)
        _trNontouch->Owner().SetLocalScale({FridgeBin::kLandedScale, FridgeBin::kLandedScale, 1});
}

void FridgeScene::SkipScene(const std::string& scene) {
    // Set ahead of the base call, so the stage number is in place when the skip begins.
    DataMNG::STAGE_FROM = kSceneIndex;
    SceneMNG::SkipScene(scene);
}

void FridgeScene::OnBackButtonPressed(const std::string& scene) {
    // The play time is reported before the base class handles the way out.
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}
