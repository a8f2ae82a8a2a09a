/*
 * Runs the shelf activity from the fade-in to the return to the hub. AfterFade enters Working,
 * where a hint on a random unplaced item repeats until something stops it. Each landing reaches
 * CheckDone through ShelfPosition::DoAction; once the shelf is full it enters Finish, whose
 * sequence sends the tray off, celebrates and records the shelf as clean. Meanwhile the controller
 * does what positions and items share: the guide pulse, the board's dip and the landing particles,
 * which rely on the order of the authored lists. DataShortfalls checks that those lists fit.
 */
#include "game/rooms/kitchen/shelf_scene.h"

#include <map>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/rooms/kitchen/shelf_item.h"
#include "game/rooms/kitchen/shelf_position.h"

namespace tw = engine::tween;
using GameSounds::Effect;
using Norvu::Module::ScreenEffect::ScreenEffectManager;
using namespace shelf_kind;

namespace {

constexpr int kBoardPositions = 3;
constexpr float kGuidePulseSeconds = 0.3f;

ShelfItem* ItemOf(const engine::Ref<engine::Object>& object) {
    return object ? object->GetComponent<ShelfItem>() : nullptr;
}

}  // namespace

void ShelfScene::AfterFade() {
    SceneMNG::AfterFade();
    SetState(State::Working);
}

void ShelfScene::SetState(State state) {
    switch (state) {
        case State::Working:
            // Set before SetNonTouchSequence, which arms no hint outside Working.
            _state = state;
            ScreenEffectManager::Instance().SetTouchable(false);
            GameSounds::Narration("narr_clean_24");
            SetNonTouchSequence();
            break;
        case State::Finish: {
            _state = state;
            KillNonTouchSequence();
            engine::Ref<ShelfScene> self(this);
            engine::TweenManager& m = GetEngine().Tweens();
            finishSequence_ = tw::Sequence(m).AppendInterval(kFinishWait);
            finishSequence_.AppendCallback([] { Effect("kitchen_1_tools_disappear"); });
            // Without a tray only the move is left out; the celebration and the way back to the
            // hub still follow.
            if (transformTray)
                finishSequence_.Append(
                    tw::MoveX(m, *transformTray, kTrayAwayX, CommonOwn::HORIZONTAL_MOVE_TIME)
                        .SetEase(engine::Ease::InBack));
            finishSequence_.AppendCallback([self] {
                if (self)
                    activity_kit::Celebrate("kitchen_1_tami_praise", "kitchen_1_particle_13",
                                            self->particlesPut.size() > 4 ? self->particlesPut[4]
                                                                          : engine::Ref<engine::Object>());
            });
            finishSequence_.AppendInterval(kPraiseSeconds);
            finishSequence_.AppendCallback([] {
                DataMNG::Instance().isCleanShelf = true;
                activity_kit::ClearActivity(kSceneIndex, kHubScene);
            });
            break;
        }
        default:
            throw std::out_of_range("state");
    }
}

// A killed sequence never reaches its closing callback, so the item's own hint state is ended
// here.
void ShelfScene::KillNonTouchSequence() {
    SceneMNG::KillNonTouchSequence();
    if (_nontouchObj)
        _nontouchObj->KillNontouch();
}

// The last callback calls this again, so hints repeat with a new pick each time. No items left, or
// a picked object without a ShelfItem, ends the chain.
void ShelfScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    if (_state != State::Working)
        return;
    const auto picked = CommonOwn::GetRandomOne(listShelfObject);
    if (!picked)
        return;
    _nontouchObj = ItemOf(*picked);
    engine::Ref<ShelfItem> item = _nontouchObj;
    if (!item)
        return;
    engine::Ref<ShelfScene> self(this);
    nonTouchSequence.AppendCallback([item] {
        Effect("kitchen_1_tools_guide");
        if (item)
            item->SetNontouch();
    });
    nonTouchSequence.Append(CommonOwn::NontouchScale(item->Owner()));
    nonTouchSequence.AppendCallback([item, self] {
        if (item)
            item->KillNontouch();
        if (self)
            self->SetNonTouchSequence();
    });
}

// Skipping sets the same isCleanShelf flag as finishing.
void ShelfScene::SkipScene(const std::string& scene) {
    DataMNG::STAGE_FROM = kSceneIndex;
    DataMNG::Instance().isCleanShelf = true;
    SceneMNG::SkipScene(scene);
}

// Pulses the place that takes items of this kind: cups pick entry 4 at 1.03, dishes and bowls the
// whole board at 1.02, since their places sit on it. The pot has no pulse. Call StopGuideScaling
// before changing kind, as it resets only the current _transformGuide.
void ShelfScene::StartGuideScaling(int type) {
    float scale = 1;
    auto position = [this](size_t index) -> engine::Object* {
        // Short lists and empty entries give null, and then no guide is shown.
        return index < listShelfPosition.size() && listShelfPosition[index]
                   ? &listShelfPosition[index]->Owner()
                   : nullptr;
    };
    switch (type) {
        case kSpoons:
            _transformGuide = position(3);
            scale = 1.1f;
            break;
        case kCups:
            _transformGuide = position(4);
            scale = 1.03f;
            break;
        case kScoops:
            _transformGuide = position(5);
            scale = 1.07f;
            break;
        case kPots:
            _transformGuide = nullptr;
            break;
        case kDishes:
        case kBowls:
        case kSmallBowls:
            _transformGuide = transformShelf;
            scale = 1.02f;
            break;
        default:
            break;
    }
    if (!_transformGuide)
        return;
    guideScaling_.Kill();
    guideScaling_ = tw::Scale(GetEngine().Tweens(), *_transformGuide, engine::Vec3{scale, scale, scale},
                              kGuidePulseSeconds)
                        .SetLoops(-1, engine::LoopType::Yoyo);
}

void ShelfScene::StopGuideScaling() {
    if (!_transformGuide)
        return;
    // Only the pulse: a dip or squash of the same target plays on.
    guideScaling_.Kill();
    // Kill without completing leaves the scale wherever the pulse was, so it is put back by hand;
    // guide targets must therefore be authored at scale 1.
    _transformGuide->SetLocalScale({1, 1, 1});
}

// Called on each landing; the Working test lets Finish start only once. Empty entries do not hold
// up the end.
void ShelfScene::CheckDone() {
    if (_state != State::Working)
        return;
    bool allFull = true;
    for (const auto& position : listShelfPosition)
        if (position && !position->IsFull())
            allFull = false;
    // With authored counts that disagree, the shelf still finishes once nothing is left to place.
    if (allFull || listShelfObject.empty())
        SetState(State::Finish);
}

// The board and its positions dip at the same time and the moves add up: 0.1 each, about 0.2 at
// the lowest point.
void ShelfScene::DoShelfActionAll() {
    if (transformShelf) {
        shelfDip_.Kill(true);
        shelfDip_ = ShelfPosition::Dip(*transformShelf);
    }
    for (size_t i = 0; i < kBoardPositions && i < listShelfPosition.size(); ++i)
        if (listShelfPosition[i])
            listShelfPosition[i]->DoNormalAction();
}

// Index 0 serves the kinds not named: dishes, both bowls and spoons. Index 4 is left to the
// finish.
void ShelfScene::PutParticle(int type, engine::Vec3 position) {
    size_t index = 0;
    switch (type) {
        case kPots:
            index = 3;
            break;
        case kCups:
            index = 2;
            break;
        case kScoops:
            index = 1;
            break;
        default:
            break;
    }
    // The copy is destroyed after a delay of 2; the original stays for the next landing.
    if (index < particlesPut.size())
        if (engine::Object* copy = activity_kit::CopyAt(particlesPut[index], position))
            GetEngine().Destroy(copy, 2);
}

// Returns one line per mismatch, none for a complete scene, and changes nothing.
std::vector<std::string> ShelfScene::DataShortfalls() const {
    std::vector<std::string> lines;
    if (listShelfPosition.size() < kPositions)
        lines.push_back("listShelfPosition has " + std::to_string(listShelfPosition.size()) +
                        " positions; the guides need at least 6");
    const int guideKinds[3] = {kSpoons, kCups, kScoops};
    for (size_t i = 0; i < 3; ++i) {
        const size_t index = 3 + i;
        // A missing index is skipped here, as the size test above reports it; an empty entry is
        // reported.
        if (index < listShelfPosition.size() &&
            (!listShelfPosition[index] || listShelfPosition[index]->nType != guideKinds[i]))
            lines.push_back("listShelfPosition entry " + std::to_string(index) + " must take kind " +
                            std::to_string(guideKinds[i]));
    }
    size_t particles = 0;
    for (const auto& particle : particlesPut)
        particles += particle ? 1 : 0;
    // Both tests are needed: six entries with five set pass the count but not the size.
    if (particles < kParticles || particlesPut.size() != kParticles)
        lines.push_back("particlesPut has " + std::to_string(particles) + " effects of 5");
    std::map<int, int> slots, items;
    for (const auto& position : listShelfPosition)
        if (position)
            slots[position->nType] += static_cast<int>(position->listPosition.size());
    for (const auto& object : listShelfObject) {
        if (ShelfItem* item = ItemOf(object))
            ++items[item->nType];
        else
            lines.push_back("listShelfObject holds an object without a ShelfItem");
    }
    // Joins the kinds of both sides, so one that has only slots or only items is compared too,
    // with operator[] giving 0 for the missing side. One cup slot and no cup is reported as 0
    // items for 1 slots.
    std::map<int, int> kinds = slots;
    kinds.insert(items.begin(), items.end());
    for (const auto& entry : kinds)
        if (const int kind = entry.first; slots[kind] != items[kind])
            lines.push_back("listShelfObject has " + std::to_string(items[kind]) + " items of kind " +
                            std::to_string(kind) + " for " + std::to_string(slots[kind]) +
                            " slots of listShelfPosition");
    if (!transformShelf)
        lines.push_back("transformShelf is missing");
    if (!transformTray)
        lines.push_back("transformTray is missing");
    return lines;
}
