#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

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
#include "game/rooms/living/pot.h"
#include "game/rooms/living/pot_pincette.h"
#include "game/rooms/living/pot_plant.h"
#include "game/rooms/living/pot_scene.h"
#include "game/rooms/living/pot_sun.h"
#include "game/rooms/living/pourer.h"
#include "game/rooms/living/sun_light.h"
#include "game/rooms/living/sun_scene.h"
#include "tests/game/rooms/living/frame_fixture.h"
#include "tests/game/rooms/living/sofa_fixture.h"

namespace lumeko::testing {
namespace {

/// The whole living room from the house hub, with the real hubs, the three activities and the
/// sticker book; the sofa's gestures come from its fixture, the frame's from its gestures.
class LivingRoomPlaythrough : public SofaTest {
protected:
    LivingRoomPlaythrough() : SofaTest(true), frame(engine_, child) {
        RegisterPotScenes(*engine_);
        RegisterFrameScene(*engine_);
        RegisterHouseHubScenes(*engine_);
        RegisterStickerBookScenes(*engine_);
    }

    bool InScene(const std::string& name) {
        return child.WaitUntil([this, name] { return engine_->ActiveSceneName() == name; });
    }
    LivingContents* Hub() { return engine_->FindFirst<LivingContents>(); }
    /// From the living-room hub, once its buttons take touches, into activity `button`.
    void Enter(int button, const std::string& scene) {
        ASSERT_TRUE(InScene(PotScene::kHubScene));
        ASSERT_TRUE(child.WaitUntil([this] { return Hub() != nullptr; }));
        engine::Object& object = Hub()->buttons[static_cast<size_t>(button)]->Owner();
        ASSERT_TRUE(child.Tap(object)) << scene;
        ASSERT_TRUE(InScene(scene));
        engine_.Step();  // the activity's start blocks touch
    }

    void PlayFrame() {
        ASSERT_TRUE(child.WaitForTouch());
        frame.ReachGlass(1);
        ASSERT_TRUE(child.DragOnto(frame.Pane(), *frame.Scene()->transfromFrameParent));
    }

    /// The pot scene: both dead plants out, a white flower left and a tulip right, both
    /// watered, the six bugs into the jar; then the sun scene's beam on both pots.
    void PlayPot() {
        PotScene* pot = PotScene::Instance();
        ASSERT_NE(pot, nullptr);
        ASSERT_TRUE(
            child.WaitUntil([pot] { return pot->_trashBinShowed && !pot->StepSequence().IsActive(); }));
        ASSERT_TRUE(child.WaitForTouch());
        for (const char* name : {"DeadPlantLeft", "DeadPlantRight"}) {
            PotPlant& plant = *engine_->Find(name)->GetComponent<PotPlant>();
            ASSERT_TRUE(child.Press(plant.Owner()));
            ASSERT_TRUE(child.MoveBy({0, 2.2f}));  // pulled straight up, it is thrown away
            child.Release();
            ASSERT_TRUE(plant._isThrown) << name;
        }
        ASSERT_TRUE(child.WaitUntil([pot] { return pot->_state == PotScene::State::PlantFlower; }));
        const int kinds[2] = {2, 1};
        for (int side = 0; side < 2; ++side) {
            engine::Object& seed = *pot->listObjectSticker[static_cast<size_t>(kinds[side])];
            ASSERT_TRUE(child.WaitForInput(seed));
            ASSERT_TRUE(child.DragOnto(seed, pot->listPot[static_cast<size_t>(side)]->Owner()));
        }
        ASSERT_TRUE(child.WaitUntil([pot] { return !pot->StepSequence().IsActive(); }));
        engine::Object& can = pot->pourer->Owner();
        for (int side = 0; side < 2; ++side) {
            ::Pot& target = *pot->listPot[static_cast<size_t>(side)];
            ASSERT_TRUE(child.Press(can));
            // The spout's spray falls on the pot from up and to the right of it.
            ASSERT_TRUE(child.MoveTo(target.Owner().Position().XY() + engine::Vec2{1.7f, 2.0f}));
            const bool moveOn = side == 1;
            ASSERT_TRUE(child.WaitUntil(
                [&] { return moveOn ? pot->_state == PotScene::State::CatchBug : target.isPourDone(); }));
            child.Release();
        }
        ASSERT_TRUE(child.WaitUntil([pot] { return !pot->StepSequence().IsActive(); }));
        PotPincette& tongs = *pot->potPincette;
        std::vector<engine::Object*> bugs;
        for (const auto& bug : pot->listBug)
            bugs.push_back(bug.Get());
        // Highest first, the tip coming down from above meets only the bug it is after.
        std::sort(bugs.begin(), bugs.end(),
                  [](auto* a, auto* b) { return a->Position().y > b->Position().y; });
        for (engine::Object* bug : bugs) {
            ASSERT_TRUE(child.Press(tongs.Owner()));
            ASSERT_TRUE(PotTipAlong(tongs, {bug->Position().XY() + engine::Vec2{0, 0.3f}}));
            ASSERT_EQ(tongs.pincetteFront->objectBug.Get(), bug);
            ASSERT_TRUE(PotTipAlong(tongs, {pot->objectJar->Position().XY()}));
            child.Release();
            engine_.StepSeconds(1);
        }

        ASSERT_TRUE(InScene(SunScene::kSceneName));
        SunScene& sun = *SunScene::Instance();
        ASSERT_TRUE(child.WaitForInput(sun.sunLight->Owner()));
        for (const auto& sunPot : sun.listPot) {
            ASSERT_TRUE(child.Press(sun.sunLight->Owner()));
            ASSERT_TRUE(child.MoveTo(sunPot->Owner().Position().XY() + engine::Vec2{0, 0.9f}));
            ASSERT_TRUE(child.WaitUntil([&] { return sunPot->IsBloom(); }));
            child.Release();
        }
    }
    /// With the pot's tongs held: the tip goes up over the plants, across, then down to `to`.
    bool PotTipAlong(PotPincette& tongs, engine::Vec2 to) {
        constexpr float kAbovePlants = 1.6f;
        auto pointerFor = [&](engine::Vec2 tip) {
            return tip + tongs.Owner().Position().XY() - tongs.pincetteFront->Owner().Position().XY();
        };
        const float x = tongs.pincetteFront->Owner().Position().x;
        if (!child.MoveTo(pointerFor({x, kAbovePlants})) || !child.MoveTo(pointerFor({to.x, kAbovePlants})) ||
            !child.MoveTo(pointerFor(to)))
            return false;
        child.HoldSteps();
        return true;
    }

    FrameGestures frame;
};

// With the fixed 1/60 s clock the whole room takes 235.3 simulated seconds, from the house hub's
// first frame to the sticker shown owned in the book.
TEST_F(LivingRoomPlaythrough, FromTheHouseHubThroughAllThreeActivitiesToTheRoomsStickerInTheBook) {
    DataMNG::STAGE_FROM = -2;  // the first arrival, from the home scene
    engine_.LoadNow(ContentsSelect::kSceneName);
    engine_.Step();
    const double start = engine_->Time().UnscaledTime();
    ContentsSelect* house = ContentsSelect::Instance();
    ASSERT_NE(house, nullptr);
    ASSERT_TRUE(child.Tap(house->places[0]->Owner())) << "the living room";
    ASSERT_TRUE(InScene(PotScene::kHubScene));
    EXPECT_EQ(DataMNG::STAGE_FROM, 100);

    // Any order: the frame, the flower pots, the sofa.
    Enter(2, FrameScene::kSceneName);
    PlayFrame();
    ASSERT_TRUE(InScene(PotScene::kHubScene));
    ASSERT_TRUE(child.WaitUntil([] { return DataMNG::Instance().frame == 1; })) << "the party photo is saved";
    EXPECT_TRUE(Hub()->frame);

    Enter(0, PotScene::kSceneName);
    PlayPot();
    ASSERT_TRUE(InScene(PotScene::kHubScene));
    ASSERT_TRUE(child.WaitUntil([] { return DataMNG::Instance().potLeft == 2; }));
    EXPECT_EQ(DataMNG::Instance().potRight, 1);

    Enter(1, SofaScene::kSceneName);
    PlaySofa();
    ASSERT_TRUE(InScene(PotScene::kHubScene));
    ASSERT_TRUE(child.WaitUntil([] { return DataMNG::Instance().isCleanSofa; }));

    // The room is clean: its character awards the table sticker and it flies to the book button.
    LivingContents& hub = *Hub();
    EXPECT_TRUE(hub._isClear);
    EXPECT_EQ(DataMNG::CLEAR_INTERACT, 0);
    const std::vector<int>& owned = DataMNG::Instance().listSticker;
    EXPECT_NE(std::find(owned.begin(), owned.end(), 1), owned.end()) << "table sticker 1";
    StickerGettingPanel& panel = *hub.grandParents->stickerGetting;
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
    EXPECT_EQ(DataMNG::CLEAR_INTERACT, 0) << "kept until the screen has opened";
    ASSERT_TRUE(child.WaitUntil([] { return DataMNG::CLEAR_INTERACT == -1; }));
    EXPECT_TRUE(house->objParticleClears[0]->ActiveSelf());
    EXPECT_EQ(house->places[0]->CurrentAnimationName(0), "clean");
    ASSERT_TRUE(child.WaitUntil([&] { return house->tami->rendering->GetAnimationName() == "joy"; }));
    DataMNG saved;
    ASSERT_TRUE(DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved));
    EXPECT_TRUE(saved.IsInteractionClear(0));

    // The sticker book, through its first-visit tutorial, shows the new table sticker owned.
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
    ASSERT_TRUE(child.Tap(ui.pictograms[0]->Owner()));
    RewardSticker& slot = *ui.stickerBar->stickers[1];
    ASSERT_TRUE(child.WaitUntil([&] { return slot.type == 0; }));
    engine_.StepSeconds(0.7);
    const auto& texture = slot.renderingSticker->_sprite->GetSprite().GetTexture();
    const engine::Rgba8 centre = texture->GetPixel(texture->Width() / 2, texture->Height() / 2);
    EXPECT_FALSE(centre.r == centre.g && centre.g == centre.b) << "in colour: owned";
    EXPECT_EQ(slot.StickerId(), 1);

    const double seconds = engine_->Time().UnscaledTime() - start;
    std::cout << "living room playthrough: " << seconds << " simulated seconds\n";
    RecordProperty("simulated_seconds", std::to_string(seconds));
}

}  // namespace
}  // namespace lumeko::testing
