/*
 * Plays a visit to one room by touch and checks the game's state on the way. RoomVisit acts
 * through the ChildPlayer, whose waits step the engine until a scene or state arrives. Order
 * matters: EnterRoom starts the clock that ReportSeconds reads, and GoIntoRoom notes the sticker
 * that ReceiveSticker and SeeStickerInBook look for. The test plays its activities in between,
 * with EnterActivity before and BackInRoom after, and Finish runs the closing steps. Progress is
 * checked both in the live DataMNG and in the JSON kept in the preference store.
 */
#include "tests/support/room_visit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "engine/core/object.h"
#include "game/core/interactive_object.h"
#include "game/core/sticker_catalogue.h"
#include "game/house/contents_select.h"
#include "game/house/contents_tami.h"
#include "game/house/house_hub_scenes.h"
#include "game/house/reward_scene.h"
#include "game/house/reward_sticker.h"
#include "game/house/reward_stickerbar.h"
#include "game/house/reward_ui.h"
#include "game/house/room_hub.h"
#include "game/house/room_hub_scenes.h"
#include "game/house/sticker_book_scenes.h"
#include "game/house/sticker_getting_panel.h"

namespace lumeko::testing {

namespace {

/// The house hub's first arrival is from the home scene.
constexpr int kFromHome = -2;
/// The index a room hub reads when it was entered from the house hub.
constexpr int kFromHouseHub = 100;
/// The sticker book's tutorial asks for this category first.
constexpr int kTutorialCategory = 5;

}  // namespace

void TapActivityButton(ChildPlayer& child, const std::string& scene) {
    ASSERT_TRUE(child.WaitUntil([&child] { return child.Engine()->FindFirst<RoomHub>() != nullptr; }));
    RoomHub* hub = child.Engine()->FindFirst<RoomHub>();
    InteractiveObject* target = nullptr;
    // Empty slots are skipped, and if several buttons lead to the scene the last one is taken.
    for (const auto& button : hub->buttons)
        if (button && button->sceneName == scene)
            target = button.Get();
    ASSERT_NE(target, nullptr) << "the hub has a button for " << scene;
    ASSERT_TRUE(child.Tap(target->Owner())) << scene;
}

RoomVisit::RoomVisit(ChildPlayer& child, engine::PreferenceStore& store, int room)
    : child_(child), store_(store), room_(room) {}

bool RoomVisit::InScene(const std::string& name) {
    return child_.WaitUntil([this, name] { return child_.Engine()->ActiveSceneName() == name; });
}

// The same component type serves the different rooms, so the scene name is checked first to keep
// another room's hub from being returned. The waits call this again in each frame instead of
// keeping a pointer across a scene change.
RoomHub* RoomVisit::Hub() {
    if (child_.Engine()->ActiveSceneName() != RoomInfoOf(room_).sceneName)
        return nullptr;
    return child_.Engine()->FindFirst<RoomHub>();
}

// Parses the stored JSON afresh on each call, so it shows what has been written and not what
// DataMNG::Instance() holds in memory. A save that does not parse counts as not set.
bool RoomVisit::Saved(bool DataMNG::*flag) const {
    DataMNG saved;
    return DataMNG::FromJson(store_.GetString(DataMNG::kPreferenceKey), saved) && saved.*flag;
}

void RoomVisit::EnterRoom() {
    TestEngine& engine = child_.Engine();
    // Set before the load, so that it is in place when the hub starts.
    DataMNG::STAGE_FROM = kFromHome;
    engine.LoadNow(ContentsSelect::kSceneName);
    engine.Step();
    // Read after the first frame, which is therefore left out of the reported time.
    start_ = engine->Time().UnscaledTime();
    ASSERT_NO_FATAL_FAILURE(GoIntoRoom());
}

void RoomVisit::GoIntoRoom() {
    ASSERT_TRUE(InScene(ContentsSelect::kSceneName));
    ASSERT_TRUE(child_.WaitUntil([] { return ContentsSelect::Instance() != nullptr; }));
    ContentsSelect* house = ContentsSelect::Instance();
    ASSERT_TRUE(child_.Tap(house->places.at(static_cast<size_t>(room_))->Owner())) << "room " << room_;
    ASSERT_TRUE(InScene(RoomInfoOf(room_).sceneName));
    EXPECT_EQ(DataMNG::STAGE_FROM, kFromHouseHub);
    ASSERT_TRUE(child_.WaitUntil([this] { return Hub() != nullptr; }));
    // The choice depends on the stickers owned so far, so it must be noted before the award adds
    // to listSticker.
    sticker_ = StickerCatalogue::NextToAward(DataMNG::Instance().listSticker, room_);
    ASSERT_GE(sticker_, 0);
}

void RoomVisit::EnterActivity(const std::string& scene) {
    ASSERT_TRUE(InScene(RoomInfoOf(room_).sceneName));
    ASSERT_NO_FATAL_FAILURE(TapActivityButton(child_, scene));
    ASSERT_TRUE(InScene(scene));
    child_.Engine().Step();  // the activity's start blocks touch
    // Without the frame above, this wait could succeed before the blocker is up.
    ASSERT_TRUE(child_.WaitForTouch()) << scene;
}

void RoomVisit::BackInRoom(int button) {
    ASSERT_TRUE(InScene(RoomInfoOf(room_).sceneName));
    ASSERT_TRUE(child_.WaitUntil([this, button] { return Hub() != nullptr && Hub()->IsDone(button); }))
        << "button " << button << " shows its activity done";
}

void RoomVisit::BackInRoom(int button, bool DataMNG::*savedFlag) {
    ASSERT_NO_FATAL_FAILURE(BackInRoom(button));
    // Waited for separately from the button, so a failure tells a missing save from a hub that
    // does not show the activity done.
    ASSERT_TRUE(child_.WaitUntil([this, savedFlag] { return Saved(savedFlag); }))
        << "button " << button << "'s activity is saved";
}

void RoomVisit::ReceiveSticker() {
    RoomHub* hub = Hub();
    ASSERT_NE(hub, nullptr);
    // Checked without waiting: the room's state and the award must already be in the live data
    // before the panel shows the sticker's flight.
    EXPECT_TRUE(hub->_isClear);
    EXPECT_EQ(DataMNG::CLEAR_INTERACT, room_);
    const std::vector<int>& owned = DataMNG::Instance().listSticker;
    EXPECT_NE(std::find(owned.begin(), owned.end(), sticker_), owned.end()) << "sticker " << sticker_;
    ASSERT_NE(hub->Character(), nullptr);
    StickerGettingPanel& panel = *hub->Character()->stickerGetting;
    ASSERT_TRUE(child_.WaitUntil([&] { return panel.Owner().ActiveSelf(); }));
    ASSERT_TRUE(child_.WaitUntil([&] {
        return engine::Distance(panel.spriteSticker->Owner().Position(), panel.trBtnReward->Position()) <
               0.05f;
    })) << "the sticker reaches the sticker-book button";
}

void RoomVisit::CelebrateAtHouseHub() {
    ASSERT_TRUE(InScene(ContentsSelect::kSceneName));
    child_.Engine().Step();
    ContentsSelect* house = ContentsSelect::Instance();
    ASSERT_NE(house, nullptr);
    // This must be read before the next wait, which ends when the value is back at -1.
    EXPECT_EQ(DataMNG::CLEAR_INTERACT, room_) << "kept until the screen has opened";
    ASSERT_TRUE(child_.WaitUntil([] { return DataMNG::CLEAR_INTERACT == -1; }));
    // The hub's one clear particle goes to the room that was cleaned.
    engine::Object& particle = *house->objParticleClears.at(0);
    EXPECT_TRUE(particle.ActiveSelf());
    // Offsets lift it off the room's picture, so it is only compared with a neighbouring room.
    const size_t other = room_ == 0 ? 1 : 0;
    const engine::Vec3 at = particle.Position();
    EXPECT_LT(engine::Distance(at, house->places.at(static_cast<size_t>(room_))->Owner().Position()),
              engine::Distance(at, house->places.at(other)->Owner().Position()))
        << "at room " << room_ << ", not room " << other;
    EXPECT_EQ(house->places.at(static_cast<size_t>(room_))->CurrentAnimationName(0), "clean");
    ASSERT_TRUE(child_.WaitUntil([&] { return house->tami->rendering->GetAnimationName() == "joy"; }));
    // Read back from the store once the "joy" animation plays, so the cleaned room must have been
    // saved by then.
    DataMNG saved;
    ASSERT_TRUE(DataMNG::FromJson(store_.GetString(DataMNG::kPreferenceKey), saved));
    EXPECT_TRUE(saved.IsInteractionClear(room_));
}

void RoomVisit::SeeStickerInBook() {
    TestEngine& engine = child_.Engine();
    ASSERT_TRUE(child_.TapUi(*engine->Find("ButtonSticker")));
    ASSERT_TRUE(InScene(RewardScene::kSceneName));
    // Gives the new scene a frame to start before its instance and UI are used.
    engine.Step();
    RewardUI& ui = *RewardScene::Instance()->rewardUi;
    ASSERT_TRUE(child_.Tap(ui.btnOpen->Owner()));
    ASSERT_TRUE(child_.WaitUntil([&] { return ui._state == 1; }));
    // While the tutorial is on, its own category and then the first sticker slot have to be tapped
    // before the room's page is opened; the tap on the sticker must end it.
    if (RewardScene::TUTORIAL) {
        ASSERT_TRUE(child_.Tap(ui.pictograms[kTutorialCategory]->Owner()));
        ASSERT_TRUE(child_.WaitUntil([&] { return ui._state == 2; }));
        ASSERT_TRUE(child_.Tap(ui.stickerBar->stickers[0]->Owner()));
        ASSERT_FALSE(RewardScene::TUTORIAL);
    }
    ASSERT_TRUE(child_.Tap(ui.pictograms[static_cast<size_t>(room_)]->Owner()));
    // The remainder turns the sticker id into a position on its category's page: if a category
    // held 10, id 23 would be in slot 3.
    RewardSticker& slot =
        *ui.stickerBar->stickers[static_cast<size_t>(sticker_ % StickerCatalogue::kPerCategory)];
    // The bar's slots are reused from page to page, so the type shows when this one has changed to
    // the room's category.
    ASSERT_TRUE(child_.WaitUntil([&] { return slot.type == room_; }));
    engine.StepSeconds(0.7);
    const auto& texture = slot.renderingSticker->_sprite->GetSprite().GetTexture();
    const engine::Rgba8 centre = texture->GetPixel(texture->Width() / 2, texture->Height() / 2);
    // Equal channels mean grey: (120, 120, 120) fails and (120, 90, 60) passes. Only the centre
    // pixel is sampled, so the artwork must be coloured there.
    EXPECT_FALSE(centre.r == centre.g && centre.g == centre.b) << "in colour: owned";
    EXPECT_EQ(slot.StickerId(), sticker_);
}

void RoomVisit::LeaveStickerBook() {
    ASSERT_TRUE(InScene(RewardScene::kSceneName));
    RewardUI& ui = *RewardScene::Instance()->rewardUi;
    ASSERT_TRUE(child_.Tap(ui.btnClose->Owner()));
    // The book has to be closed, state 0, before the scene's back button is looked up and tapped.
    ASSERT_TRUE(child_.WaitUntil([&] { return ui._state == 0; }));
    ASSERT_TRUE(child_.TapUi(*child_.Engine()->Find("btnBack")));
    ASSERT_TRUE(InScene(ContentsSelect::kSceneName));
}

double RoomVisit::ReportSeconds(const std::string& what) {
    // Unscaled time keeps the figure independent of changes to the game's time scale.
    const double seconds = child_.Engine()->Time().UnscaledTime() - start_;
    std::cout << what << " playthrough: " << seconds << " simulated seconds\n";
    ::testing::Test::RecordProperty("simulated_seconds", std::to_string(seconds));
    return seconds;
}

void RoomVisit::Finish(const std::string& what) {
    // A fatal assertion returns only from the function it is in, so each step is wrapped to stop
    // the rest from running after a failure. The sticker book is still open at the end;
    // LeaveStickerBook is a separate step.
    ASSERT_NO_FATAL_FAILURE(ReceiveSticker());
    ASSERT_NO_FATAL_FAILURE(CelebrateAtHouseHub());
    ASSERT_NO_FATAL_FAILURE(SeeStickerInBook());
    ReportSeconds(what);
}

// Members are built in declaration order, each from ones before it: the engine, the device that
// installs its services, the child with 60 simulated seconds of patience, then the visit. The
// shared scenes are registered here, before a test body can load one.
RoomVisitTest::RoomVisitTest(int room, const std::string& prefix)
    : device_(engine_, prefix), child(engine_, 60), visit(child, device_.Store(), room) {
    RegisterRoomHubScenes(*engine_);
    RegisterHouseHubScenes(*engine_);
    RegisterStickerBookScenes(*engine_);
}

}  // namespace lumeko::testing
