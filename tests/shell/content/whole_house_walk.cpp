/*
 * Plays the whole house through simulated touch: five rooms, three races, the last room with the
 * house ending, then a look back into the first room. PlayWholeHouse sets the order, and each step
 * begins at the house hub where the one before it ended. Stickers won on the way gather in
 * awarded_, which the ending compares with the saved data. Steps report trouble through fatal test
 * assertions, so each call is wrapped to stop the walk at the first failure.
 */
#include "tests/shell/content/whole_house_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "game/core/data_mng.h"
#include "game/house/contents_family.h"
#include "game/house/contents_select.h"
#include "game/house/contents_tami.h"
#include "game/house/room_hub.h"
#include "game/playground/grass_scene.h"
#include "game/playground/mini_menu.h"
#include "game/playground/mini_opening.h"
#include "game/playground/run_scene.h"
#include "game/playground/vacuum_scene.h"
#include "tests/game/playground/grass_play.h"
#include "tests/game/playground/run_play.h"
#include "tests/game/playground/vacuum_play.h"
#include "tests/game/rooms/bathroom/bathroom_play.h"
#include "tests/game/rooms/bedroom/bedroom_play.h"
#include "tests/game/rooms/garden/garden_play.h"
#include "tests/game/rooms/kitchen/kitchen_play.h"
#include "tests/game/rooms/living/living_room_play.h"
#include "tests/game/rooms/playroom/playroom_play.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {
namespace {

using PlayActivities = void (*)(RoomVisit&, ChildPlayer&);

/// Index = room number; the garden is played last.
constexpr PlayActivities kRooms[] = {PlayLivingRoomActivities, PlayKitchenActivities,  PlayBathroomActivities,
                                     PlayBedroomActivities,    PlayPlayroomActivities, PlayGardenActivities};
// Index of the final entry in kRooms. The room loop stops before it, so rooms 0 to 4 are visited
// normally and room 5 separately, with the ending. A room added to the table needs this value
// moved too.
constexpr int kLastRoom = 5;

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its order is the order of play, and the leading number picks the button in the race
// menu.
const std::vector<RaceRun>& WholeHouseRaces() {
    static const std::vector<RaceRun> races = {
        {0, GrassTutorial::kSceneName, GrassScene::kSceneName, PlayGrassTutorial, WinGrassRace},
        {1, VacuumCleanerTutorial::kSceneName, VacuumCleanerScene::kSceneName, PlayVacuumTutorial,
         WinVacuumRace},
        {2, RunTutorialScene::kSceneName, RunScene::kSceneName, PlayRunTutorial, WinRunRace},
    };
    return races;
}

double WholeHouseWalk::Seconds() {
    return engine_->Time().UnscaledTime();
}

// Reads the stored save afresh on each call instead of the live DataMNG, so true means the sticker
// has really been written. A save that FromJson refuses counts as not owned, which lets callers
// poll this while the game is still saving.
bool WholeHouseWalk::Owns(int sticker) const {
    DataMNG saved;
    if (!DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved))
        return false;
    return std::find(saved.listSticker.begin(), saved.listSticker.end(), sticker) != saved.listSticker.end();
}

// Prints the time since the previous mark, then moves the mark. With marks at 40 and 65 seconds,
// the second prints 25, so a skipped call would add its step's time to the next one.
void WholeHouseWalk::Mark(const std::string& what) {
    const double now = Seconds();
    std::cout << what << ": " << now - mark_ << " simulated seconds\n";
    mark_ = now;
}

// An ASSERT inside a called function returns only from that function. Without the wrapper around
// each step, the walk would carry on in a broken state.
void WholeHouseWalk::PlayWholeHouse() {
    ASSERT_NO_FATAL_FAILURE(PlayToHouseHub(child));
    Mark("logo to the house hub");
    for (int room = 0; room < kLastRoom; ++room)
        ASSERT_NO_FATAL_FAILURE(VisitRoom(room, false)) << "room " << room;
    // The ending plays on the return from the sixth clean room, so the races come before it.
    for (const RaceRun& race : WholeHouseRaces())
        ASSERT_NO_FATAL_FAILURE(WinRace(race)) << race.raceScene;
    ASSERT_NO_FATAL_FAILURE(VisitRoom(kLastRoom, true));
    ASSERT_NO_FATAL_FAILURE(SeeRoomDirtyAgain(0));
    // Total engine time, unlike the per-step figures printed by Mark.
    const double seconds = Seconds();
    std::cout << "whole house playthrough: " << seconds << " simulated seconds\n";
    ::testing::Test::RecordProperty("simulated_seconds", std::to_string(seconds));
}

// Goes from the hub into the room, plays its activities, takes the sticker and returns. For the
// last room the house ending takes the place of the usual celebration; the sticker book is opened
// in both cases.
void WholeHouseWalk::VisitRoom(int room, bool last) {
    RoomVisit visit(child, *store_, room);
    ASSERT_NO_FATAL_FAILURE(visit.GoIntoRoom());
    ASSERT_NO_FATAL_FAILURE(kRooms[room](visit, child));
    ASSERT_NO_FATAL_FAILURE(visit.ReceiveSticker());
    // Recorded before the ending is watched, because SeeHouseEnding checks every sticker in
    // awarded_, including this one.
    awarded_.push_back(visit.Sticker());
    if (last)
        ASSERT_NO_FATAL_FAILURE(SeeHouseEnding());
    else
        ASSERT_NO_FATAL_FAILURE(visit.CelebrateAtHouseHub());
    ASSERT_NO_FATAL_FAILURE(visit.SeeStickerInBook());
    ASSERT_NO_FATAL_FAILURE(visit.LeaveStickerBook());
    Mark(RoomInfoOf(room).sceneName);
}

// Follows one race from the hub through the menu, opening, tutorial, race and ending scenes back
// to the hub. It expects the tutorial to come up, so each race can be won this way only on its
// first visit.
void WholeHouseWalk::WinRace(const RaceRun& race) {
    ASSERT_TRUE(RunUntilScene(ContentsSelect::kSceneName, 5));
    ASSERT_TRUE(child.WaitUntil([] { return ContentsSelect::Instance() != nullptr; }));
    // Read before the race starts, as this is the number the hub is expected to award afterwards;
    // the same value is looked up in the save at the end.
    const int sticker = ContentsSelect::Instance()->GetStickerIndex();
    ASSERT_GE(sticker, 0) << "a wall decoration is left to win";
    ASSERT_TRUE(child.Tap(ContentsSelect::Instance()->miniGame->Owner()));
    ASSERT_TRUE(child.WaitUntil([] { return MiniGameContents::Instance() != nullptr; }));
    MiniGameContents& menu = *MiniGameContents::Instance();
    ASSERT_TRUE(child.Tap(menu.listInteractive.at(static_cast<size_t>(race.menuButton))->Owner()));
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == MiniOpening::kSceneName; }));
    ASSERT_TRUE(child.WaitUntil([this, &race] { return engine_->ActiveSceneName() == race.tutorialScene; }))
        << "the first visit teaches the race";
    ASSERT_NO_FATAL_FAILURE(race.playTutorial(child));
    ASSERT_TRUE(child.WaitUntil([this, &race] { return engine_->ActiveSceneName() == race.raceScene; }));
    ASSERT_NO_FATAL_FAILURE(race.winRace(child));
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == MiniEnding::kSceneName; }));
    // Checked while the race's ending scene is active, before the return to the hub, where the win
    // is turned into a sticker.
    ASSERT_TRUE(DataMNG::Instance().isTamiWin);
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == ContentsSelect::kSceneName; }));
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    // Arriving at the hub is not enough: the award reaches the save some time later, so this polls
    // until it is there.
    ASSERT_TRUE(child.WaitUntil([this, sticker] { return Owns(sticker); }))
        << "the hub awards wall decoration " << sticker;
    awarded_.push_back(sticker);
    Mark(race.raceScene);
}

void WholeHouseWalk::SeeHouseEnding() {
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == ContentsSelect::kSceneName; }));
    ASSERT_TRUE(child.WaitUntil([] { return ContentsSelect::Instance() != nullptr; }));
    ContentsSelect& house = *ContentsSelect::Instance();
    // A copy, not a reference, so that later changes to the live list cannot hide a sticker lost
    // during the ending.
    const std::vector<int> owned = DataMNG::Instance().listSticker;
    ASSERT_TRUE(child.WaitUntil([&] { return house.tami->rendering->GetAnimationName() == "ending"; }))
        << "the lead character cheers the clean house";
    // Taken once the cheering has begun. Any change of height from here counts as the family
    // moving; the direction is not checked.
    const float familyStart = house.family->family->Position().y;
    ASSERT_TRUE(child.WaitUntil([&] { return house.family->family->Position().y != familyStart; }))
        << "the family comes up";
    // The cloud must be seen active before waiting for it to go. Waiting only for inactive would
    // pass at once if it had not appeared yet, and the save would be read too early.
    ASSERT_TRUE(child.WaitUntil([&] { return house.animReset->Owner().ActiveSelf(); })) << "the dust cloud";
    ASSERT_TRUE(child.WaitUntil([&] { return !house.animReset->Owner().ActiveSelf(); }));
    DataMNG saved;
    ASSERT_TRUE(DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved));
    // Each room is checked twice, in the save and in the animation shown at the hub, since one
    // could be reset without the other.
    for (int room = 0; room < ContentsSelect::kRoomCount; ++room) {
        EXPECT_FALSE(saved.IsInteractionClear(room)) << "room " << room << " saved dirty";
        EXPECT_EQ(house.places.at(static_cast<size_t>(room))->CurrentAnimationName(0), "dirty")
            << "room " << room;
    }
    EXPECT_EQ(saved.listSticker, owned) << "the stickers stay owned";
    for (int sticker : awarded_)
        EXPECT_TRUE(Owns(sticker)) << "sticker " << sticker;
    ASSERT_TRUE(child.WaitForTouch()) << "the ending frees the hub";
}

// Runs after the sticker book has been left, so the hub has been entered anew and must show the
// dirt from saved progress, not as a leftover of the ending's animation.
void WholeHouseWalk::SeeRoomDirtyAgain(int room) {
    ASSERT_TRUE(child.WaitUntil([] { return ContentsSelect::Instance() != nullptr; }));
    ASSERT_TRUE(child.WaitForTouch()) << "the hub's opening has ended";
    for (int place = 0; place < ContentsSelect::kRoomCount; ++place)
        EXPECT_EQ(ContentsSelect::Instance()->places.at(static_cast<size_t>(place))->CurrentAnimationName(0),
                  "dirty")
            << "room " << place << " after a new arrival";
    RoomVisit visit(child, *store_, room);
    ASSERT_NO_FATAL_FAILURE(visit.GoIntoRoom());
    RoomHub& hub = *visit.Hub();
    // The reset has to reach inside the room as well: its three activities, buttons 0 to 2, must
    // be open again, not just its look at the hub.
    for (int button = 0; button < 3; ++button)
        EXPECT_FALSE(hub.IsDone(button)) << "activity " << button << " of room " << room << " to do again";
}

}  // namespace lumeko::testing
