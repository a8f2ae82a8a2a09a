#pragma once

#include <string>
#include <vector>

#include "tests/shell/content/product_fixture.h"
#include "tests/support/child_player.h"

namespace lumeko::testing {

/// A race of the playground menu as a child plays it to a win.
struct RaceRun {
    int menuButton;
    const char* tutorialScene;
    const char* raceScene;
    void (*playTutorial)(ChildPlayer&);
    void (*winRace)(ChildPlayer&);
};

/// The races the whole-house walk plays, in the menu's order.
const std::vector<RaceRun>& WholeHouseRaces();

/// The whole game by touch on a fresh device against the stand-in service: from the logo to the
/// house hub, five rooms with their activities and stickers, the playground's races won with
/// their stickers, then the last room, whose return plays the whole-house ending, and the house
/// as it is afterwards. The steps report what goes wrong as fatal test failures.
class WholeHouseWalk : public ProductFixture {
protected:
    /// The whole walk; prints and records (as "simulated_seconds") its unscaled seconds.
    void PlayWholeHouse();

    /// Unscaled seconds since the logo's first frame.
    double Seconds();

    ChildPlayer child{engine_, 60};

private:
    /// From the house hub into room `room`, its three activities, its sticker received and seen
    /// in the sticker book; `last` when its return plays the ending instead of a celebration.
    void VisitRoom(int room, bool last);
    /// From the house hub through the menu, the opening, the tutorial and the race won, back to
    /// the house hub, which awards the next wall decoration.
    void WinRace(const RaceRun& race);
    /// At the house hub after the last room: the ending runs, every room is dirty again, saved
    /// and shown, the stickers stay owned and the hub takes touches again.
    void SeeHouseEnding();
    /// A room hub entered after the ending shows none of its activities done.
    void SeeRoomDirtyAgain(int room);

    bool Owns(int sticker) const;
    void Mark(const std::string& what);

    double mark_ = 0;
    /// The stickers the rooms and races gave, in order.
    std::vector<int> awarded_;
};

}  // namespace lumeko::testing
