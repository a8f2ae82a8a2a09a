#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/house/house_hub_scenes.h"
#include "game/house/room_hubs.h"
#include "game/house/sticker_book_scenes.h"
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
#include "tests/support/room_visit.h"

namespace lumeko::testing {
namespace {

/// The whole living room from the house hub, with the real hubs, the three activities and the
/// sticker book; the sofa's gestures come from its fixture, the frame's from its gestures.
class LivingRoomPlaythrough : public SofaTest {
protected:
    LivingRoomPlaythrough() : SofaTest(true), frame(engine_, child), visit(child, *store_, 0) {
        RegisterPotScenes(*engine_);
        RegisterFrameScene(*engine_);
        RegisterHouseHubScenes(*engine_);
        RegisterStickerBookScenes(*engine_);
    }

    LivingContents* Hub() { return engine_->FindFirst<LivingContents>(); }
    bool InScene(const std::string& name) { return visit.InScene(name); }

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
    RoomVisit visit;
};

// From the house hub's first frame to the sticker shown owned in the book; the simulated seconds
// are printed (the README keeps the figure).
TEST_F(LivingRoomPlaythrough, FromTheHouseHubThroughAllThreeActivitiesToTheRoomsStickerInTheBook) {
    ASSERT_NO_FATAL_FAILURE(visit.EnterRoom());
    EXPECT_EQ(visit.Sticker(), 1) << "the table sticker";

    // Any order: the frame, the flower pots, the sofa.
    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(FrameScene::kSceneName));
    PlayFrame();
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(2));
    ASSERT_TRUE(child.WaitUntil([] { return DataMNG::Instance().frame == 1; })) << "the party photo is saved";
    EXPECT_TRUE(Hub()->frame);

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(PotScene::kSceneName));
    PlayPot();
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(0));
    ASSERT_TRUE(child.WaitUntil([] { return DataMNG::Instance().potLeft == 2; }));
    EXPECT_EQ(DataMNG::Instance().potRight, 1);

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(SofaScene::kSceneName));
    PlaySofa();
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(1));
    ASSERT_TRUE(child.WaitUntil([] { return DataMNG::Instance().isCleanSofa; }));

    ASSERT_NO_FATAL_FAILURE(visit.Finish("living room"));
}

}  // namespace
}  // namespace lumeko::testing
