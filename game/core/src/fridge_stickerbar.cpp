/*
 * Runs a scrolling tray of food items that the player drags to guide spots. A FridgeFood reaches
 * its tray through stickerbar and uses the tray's callbacks to show or hide guides and to try a
 * placement; a placed item is taken out of the tray. PrepareRelease blocks touches, and Unblock or
 * OnSettled lifts the block. When the tray is empty, isCleanFridge is set and saved.
 */
#include "game/core/fridge_stickerbar.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"

using Norvu::Module::ScreenEffect::ScreenEffectManager;

namespace {

// True blocks input and false frees it, the reverse of how the method's name reads.
void SetTouchable(bool blocked) {
    ScreenEffectManager::Instance().SetTouchable(blocked);
}

}  // namespace

// Null for a position outside the list and for an item that is not a FridgeFood.
FridgeFood* FridgeStickerbar::Food(int position) const {
    if (position < 0 || position >= Count())
        return nullptr;
    return dynamic_cast<FridgeFood*>(listItem[static_cast<size_t>(position)].Get());
}

void FridgeStickerbar::RemoveFood(FridgeFood& food) {
    RemoveItem(food);
}

void FridgeStickerbar::Unblock() {
    SetTouchable(false);
}

// Holds back touches, the foods and the bar until OnSettled undoes all three, so each call needs
// that one to follow.
void FridgeStickerbar::BlockForSettling() {
    engine::LogInfo("6");
    SetTouchable(true);
    for (const engine::Ref<ScrollingTrayItem>& food : listItem)
        if (food)
            food->Inactivate(false);
    Inactivate(false);
}

void FridgeStickerbar::OnSettled() {
    engine::LogInfo("RemoveRedundant");
    for (const engine::Ref<ScrollingTrayItem>& food : listItem)
        if (food)
            food->Activate();
    Activate();
    SetTouchable(false);
}

void FridgeStickerbar::OnEmpty() {
    DataMNG::Instance().isCleanFridge = true;
    DataMNG::SaveData();
    ScrollingTray::OnEmpty();
}

void FridgeStickerbar::PlayGuideSound() {
    GameSounds::Effect("kitchen_2_foods_guide");
}

FridgeStickerbar* FridgeFood::Tray() const {
    return dynamic_cast<FridgeStickerbar*>(stickerbar.Get());
}

void FridgeFood::StartAdditional() {
    ScrollingTrayItem::StartAdditional();
    // Links already set are kept; a component is looked up only where its link is empty.
    if (!sortingOrder)
        sortingOrder = Owner().GetComponent<SortingOrderObject>();
    if (!skeletonAnimation)
        skeletonAnimation = Owner().GetComponent<engine::SkeletonAnimation>();
}

void FridgeFood::Animate(const char* name, bool loop) {
    if (skeletonAnimation)
        skeletonAnimation->SetAnimation(0, name, loop);
}

void FridgeFood::PlayRelease() {
    Animate("release", false);
}

void FridgeFood::SetMaskInteraction(engine::MaskInteraction mask) {
    if (auto* mesh = Owner().GetComponent<engine::SkeletonRenderer>())
        mesh->SetMaskInteraction(mask);
    if (auto* sprite = Owner().GetComponent<engine::SpriteRenderer>())
        sprite->SetMaskInteraction(mask);
}

void FridgeFood::OnPressExtras() {
    GameSounds::Effect("kitchen_2_foods_select");
}

void FridgeFood::OnPullOutExtras() {
    Animate("touch", false);
    if (FridgeStickerbar* tray = Tray(); tray != nullptr && tray->showGuides)
        tray->showGuides(index);
    if (sortingOrder)
        sortingOrder->BringForward();
}

void FridgeFood::PrepareRelease() {
    FridgeStickerbar* tray = Tray();
    if (tray != nullptr && tray->sceneHooks.rearmHint)
        tray->sceneHooks.rearmHint();
    if (tray != nullptr && tray->hideGuides)
        tray->hideGuides();
    SetTouchable(true);
}

// The food leaves the tray only after tryPut accepts the guide; without a tray or callback the
// placement fails and the list stays as it was.
bool FridgeFood::TryPlace(engine::Object& guide) {
    FridgeStickerbar* tray = Tray();
    if (tray == nullptr || !tray->tryPut || !tray->tryPut(*this, guide))
        return false;
    tray->RemoveFood(*this);
    return true;
}

void FridgeFood::OnReturnStarted() {
    Animate("idle", false);
}

void FridgeFood::PutBackOrder() {
    if (sortingOrder)
        sortingOrder->PutBack();
}
