#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "game/core/sticker_catalogue.h"
#include "game/house/contents_select.h"
#include "game/house/contents_tami.h"
#include "game/house/house_hub_scenes.h"
#include "game/house/reward_scene.h"
#include "game/house/reward_sticker.h"
#include "game/house/reward_stickerbar.h"
#include "game/house/reward_ui.h"
#include "game/house/room_hubs.h"
#include "game/house/sticker_book_scenes.h"
#include "game/house/sticker_getting_panel.h"
#include "game/rooms/kitchen/dish_wash_scene.h"
#include "game/rooms/kitchen/shelf_scene.h"
#include "game/rooms/kitchen/sterilizer_scene.h"
#include "game/rooms/kitchen/table_scene.h"
#include "tests/game/rooms/kitchen/fridge_fixture.h"
#include "tests/game/rooms/kitchen/kitchen_hub_play.h"
#include "tests/game/rooms/kitchen/sink_play.h"
#include "tests/game/rooms/kitchen/table_gestures.h"

namespace lumeko::testing {
namespace {

constexpr int kKitchen = 1;

/// The whole kitchen from the house hub, with the real hubs, the three activities and the
/// sticker book; the fridge's gestures come from its fixture, the sink's and the table's from
/// their play code.
class KitchenPlaythrough : public FridgeTest {
protected:
    KitchenPlaythrough() : FridgeTest(true), table(child) {
        RegisterDishWashScene(*engine_);
        RegisterSterilizerScene(*engine_);
        RegisterShelfScene(*engine_);
        RegisterTableScene(*engine_);
        RegisterHouseHubScenes(*engine_);
        RegisterStickerBookScenes(*engine_);
    }

    bool InScene(const std::string& name) {
        return child.WaitUntil([this, name] { return engine_->ActiveSceneName() == name; });
    }
    KitchenContents* Hub() { return engine_->FindFirst<KitchenContents>(); }
    /// From the kitchen hub, by the button of activity `scene`, into it with touch free.
    void Enter(const std::string& scene) {
        ASSERT_TRUE(InScene(DishWashScene::kHubScene));
        ASSERT_NO_FATAL_FAILURE(kitchen_hub_play::TapActivityButton(child, scene));
        ASSERT_TRUE(InScene(scene));
        engine_.Step();  // the activity's start blocks touch
        ASSERT_TRUE(child.WaitForTouch()) << scene;
    }

    void PlaySink() {
        ASSERT_NO_FATAL_FAILURE(sink_play::PlayAllDishes(child));
        ASSERT_TRUE(InScene(SterilizerScene::kSceneName));
        ASSERT_NO_FATAL_FAILURE(sink_play::CloseAndStartSterilizer(child));
        ASSERT_TRUE(InScene(ShelfScene::kSceneName));
        ASSERT_NO_FATAL_FAILURE(sink_play::PlaceAll(child));
    }
    void PlayFridge() {
        ASSERT_TRUE(
            child.WaitUntil([this] { return Scene() != nullptr && !Scene()->listRottenFood.empty(); }));
        ASSERT_TRUE(PlayToFinish());
    }
    bool SavedFlag(bool DataMNG::*flag) {
        DataMNG saved;
        return DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved) && saved.*flag;
    }

    TableGestures table;
};

// With the fixed 1/60 s clock the whole room takes 214.1 simulated seconds, from the house hub's
// first frame to the sticker shown owned in the book.
TEST_F(KitchenPlaythrough, FromTheHouseHubThroughAllThreeActivitiesToTheRoomsStickerInTheBook) {
    DataMNG::STAGE_FROM = -2;  // the first arrival, from the home scene
    engine_.LoadNow(ContentsSelect::kSceneName);
    engine_.Step();
    const double start = engine_->Time().UnscaledTime();
    ContentsSelect* house = ContentsSelect::Instance();
    ASSERT_NE(house, nullptr);
    ASSERT_TRUE(child.Tap(house->places[kKitchen]->Owner())) << "the kitchen";
    ASSERT_TRUE(InScene(DishWashScene::kHubScene));
    ASSERT_TRUE(child.WaitUntil([this] { return Hub() != nullptr; }));
    const int sticker = StickerCatalogue::NextToAward(DataMNG::Instance().listSticker, kKitchen);
    ASSERT_GE(sticker, 0);

    // Any order: the table, the fridge, the sink.
    Enter(TableScene::kSceneName);
    ASSERT_NO_FATAL_FAILURE(table.PlayAll());
    ASSERT_TRUE(InScene(DishWashScene::kHubScene));
    ASSERT_TRUE(child.WaitUntil([this] { return SavedFlag(&DataMNG::isCleanTable); }))
        << "the table is saved";
    EXPECT_TRUE(Hub()->IsDone(1));

    Enter(FridgeScene::kSceneName);
    ASSERT_NO_FATAL_FAILURE(PlayFridge());
    ASSERT_TRUE(InScene(DishWashScene::kHubScene));
    ASSERT_TRUE(child.WaitUntil([this] { return SavedFlag(&DataMNG::isCleanFridge); }))
        << "the fridge is saved";
    EXPECT_TRUE(child.WaitUntil([this] { return Hub()->IsDone(2); }));

    Enter(DishWashScene::kSceneName);
    ASSERT_NO_FATAL_FAILURE(PlaySink());
    ASSERT_TRUE(InScene(DishWashScene::kHubScene));
    ASSERT_TRUE(child.WaitUntil([this] { return SavedFlag(&DataMNG::isCleanShelf); }))
        << "the shelf is saved";
    EXPECT_TRUE(Hub()->IsDone(0));

    // The room is clean: its character awards the sticker and it flies to the book button.
    KitchenContents& hub = *Hub();
    EXPECT_TRUE(hub._isClear);
    EXPECT_EQ(DataMNG::CLEAR_INTERACT, kKitchen);
    const std::vector<int>& owned = DataMNG::Instance().listSticker;
    EXPECT_NE(std::find(owned.begin(), owned.end(), sticker), owned.end()) << "sticker " << sticker;
    StickerGettingPanel& panel = *hub.pim->stickerGetting;
    ASSERT_TRUE(child.WaitUntil([&] { return panel.Owner().ActiveSelf(); }));
    ASSERT_TRUE(child.WaitUntil([&] {
        return engine::Distance(panel.spriteSticker->Owner().Position(), panel.trBtnReward->Position()) <
               0.05f;
    })) << "the sticker reaches the sticker-book button";

    // By itself back to the house hub, which consumes the room's news and celebrates.
    ASSERT_TRUE(InScene(ContentsSelect::kSceneName));
    engine_.Step();
    house = ContentsSelect::Instance();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(DataMNG::CLEAR_INTERACT, kKitchen) << "kept until the screen has opened";
    ASSERT_TRUE(child.WaitUntil([] { return DataMNG::CLEAR_INTERACT == -1; }));
    // The hub's one clear particle goes to the room that was cleaned.
    engine::Object& particle = *house->objParticleClears[0];
    EXPECT_TRUE(particle.ActiveSelf());
    EXPECT_LT(engine::Distance(particle.Position(), house->places[kKitchen]->Owner().Position()),
              engine::Distance(particle.Position(), house->places[0]->Owner().Position()))
        << "at the kitchen, not the living room";
    EXPECT_EQ(house->places[kKitchen]->CurrentAnimationName(0), "clean");
    ASSERT_TRUE(child.WaitUntil([&] { return house->tami->rendering->GetAnimationName() == "joy"; }));
    DataMNG saved;
    ASSERT_TRUE(DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved));
    EXPECT_TRUE(saved.IsInteractionClear(kKitchen));

    // The sticker book, through its first-visit tutorial, shows the kitchen's sticker owned.
    ASSERT_TRUE(child.TapUi(*engine_->Find("ButtonSticker")));
    ASSERT_TRUE(InScene(RewardScene::kSceneName));
    engine_.Step();
    RewardUI& ui = *RewardScene::Instance()->rewardUi;
    ASSERT_TRUE(child.Tap(ui.btnOpen->Owner()));
    ASSERT_TRUE(child.WaitUntil([&] { return ui._state == 1; }));
    ASSERT_TRUE(child.Tap(ui.pictograms[5]->Owner()));  // the tutorial's window category
    ASSERT_TRUE(child.WaitUntil([&] { return ui._state == 2; }));
    ASSERT_TRUE(child.Tap(ui.stickerBar->stickers[0]->Owner()));
    ASSERT_FALSE(RewardScene::TUTORIAL);
    ASSERT_TRUE(child.Tap(ui.pictograms[kKitchen]->Owner()));
    RewardSticker& slot =
        *ui.stickerBar->stickers[static_cast<size_t>(sticker % StickerCatalogue::kPerCategory)];
    ASSERT_TRUE(child.WaitUntil([&] { return slot.type == kKitchen; }));
    engine_.StepSeconds(0.7);
    const auto& texture = slot.renderingSticker->_sprite->GetSprite().GetTexture();
    const engine::Rgba8 centre = texture->GetPixel(texture->Width() / 2, texture->Height() / 2);
    EXPECT_FALSE(centre.r == centre.g && centre.g == centre.b) << "in colour: owned";
    EXPECT_EQ(slot.StickerId(), sticker);

    const double seconds = engine_->Time().UnscaledTime() - start;
    std::cout << "kitchen playthrough: " << seconds << " simulated seconds\n";
    RecordProperty("simulated_seconds", std::to_string(seconds));
}

}  // namespace
}  // namespace lumeko::testing
