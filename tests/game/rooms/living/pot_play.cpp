/*
 * Plays the flower-pot activity from the pot scene to both blooms in the sun scene, using the same
 * touches a child would make. Scene state, not fixed timing, paces most of the run: the next touch
 * waits until a scene reports its step reached or an object takes input. A failed ASSERT leaves
 * the play at once, so later steps can rely on what earlier ones reached. The tongs helper steers
 * the tip instead of the finger and leaves the finger down, so its caller must release.
 */
#include "tests/game/rooms/living/pot_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/rooms/living/pot.h"
#include "game/rooms/living/pot_pincette.h"
#include "game/rooms/living/pot_plant.h"
#include "game/rooms/living/pot_scene.h"
#include "game/rooms/living/pot_sun.h"
#include "game/rooms/living/pourer.h"
#include "game/rooms/living/sun_light.h"
#include "game/rooms/living/sun_scene.h"

namespace lumeko::testing::pot_play {
namespace {

/// With the pot's tongs held: the tip goes up over the plants, across, then down to `to`.
bool TipAlong(ChildPlayer& child, PotPincette& tongs, engine::Vec2 to) {
    constexpr float kAbovePlants = 1.6f;
    // The finger holds the tongs by their centre, so the pointer has to lead the tip by the offset
    // between the two. With the tongs at (2, 1) and the tip at (1, 0), putting the tip at (0, 1.6)
    // needs the pointer at (1, 2.6).
    auto pointerFor = [&](engine::Vec2 tip) {
        return tip + tongs.Owner().Position().XY() - tongs.pincetteFront->Owner().Position().XY();
    };
    // Read once before any move, so that the first leg is a straight rise.
    const float x = tongs.pincetteFront->Owner().Position().x;
    if (!child.MoveTo(pointerFor({x, kAbovePlants})) || !child.MoveTo(pointerFor({to.x, kAbovePlants})) ||
        !child.MoveTo(pointerFor(to)))
        return false;
    child.HoldSteps();
    return true;
}

}  // namespace

void PlayPotAndSun(ChildPlayer& child) {
    TestEngine& engine = child.Engine();
    ASSERT_TRUE(child.WaitUntil([] { return PotScene::Instance() != nullptr; }));
    PotScene* pot = PotScene::Instance();
    ASSERT_TRUE(child.WaitUntil([pot] { return pot->_trashBinShowed && !pot->StepSequence().IsActive(); }));
    ASSERT_TRUE(child.WaitForTouch());
    for (const char* name : {"DeadPlantLeft", "DeadPlantRight"}) {
        PotPlant& plant = *engine->Find(name)->GetComponent<PotPlant>();
        ASSERT_TRUE(child.Press(plant.Owner()));
        ASSERT_TRUE(child.MoveBy({0, 2.2f}));  // pulled straight up, it is thrown away
        child.Release();
        ASSERT_TRUE(plant._isThrown) << name;
    }
    // The state changes before the seeds can be pressed, hence the further wait on each seed
    // below.
    ASSERT_TRUE(child.WaitUntil([pot] { return pot->_state == PotScene::State::PlantFlower; }));
    // Indexes into listObjectSticker, left pot first.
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
        // A grown pot moves the scene on only while water reaches it. The first pot can be left as
        // soon as it has grown, but over the second the can stays held until the state changes;
        // letting go at isPourDone could leave the scene in PourWater.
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
    std::sort(bugs.begin(), bugs.end(), [](auto* a, auto* b) { return a->Position().y > b->Position().y; });
    for (engine::Object* bug : bugs) {
        ASSERT_TRUE(child.Press(tongs.Owner()));
        ASSERT_TRUE(TipAlong(child, tongs, {bug->Position().XY() + engine::Vec2{0, 0.3f}}));
        // Checked before the trip to the jar, so that a miss or a wrong bug fails here and not as
        // a later timeout.
        ASSERT_EQ(tongs.pincetteFront->objectBug.Get(), bug);
        ASSERT_TRUE(TipAlong(child, tongs, {pot->objectJar->Position().XY()}));
        child.Release();
        engine.StepSeconds(1);
    }

    // No touch asks for the sun scene; it follows from the last bug reaching the jar. The pot
    // pointer is not used from here on.
    ASSERT_TRUE(child.WaitUntil([&] { return engine->ActiveSceneName() == SunScene::kSceneName; }));
    ASSERT_TRUE(child.WaitUntil([] { return SunScene::Instance() != nullptr; }));
    SunScene& sun = *SunScene::Instance();
    ASSERT_TRUE(child.WaitForInput(sun.sunLight->Owner()));
    for (const auto& sunPot : sun.listPot) {
        ASSERT_TRUE(child.Press(sun.sunLight->Owner()));
        // The finger aims 0.9 above the pot's position: for a pot at (3, -3) that is (3, -2.1).
        ASSERT_TRUE(child.MoveTo(sunPot->Owner().Position().XY() + engine::Vec2{0, 0.9f}));
        ASSERT_TRUE(child.WaitUntil([&] { return sunPot->IsBloom(); }));
        child.Release();
    }
}

}  // namespace lumeko::testing::pot_play
