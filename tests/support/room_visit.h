#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/preference_store.h"
#include "game/core/data_mng.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

class RoomHub;

namespace lumeko::testing {

/// In a room hub: taps the button that opens `scene` once it takes touches (a fatal test
/// failure when the hub has no such button; wrap in ASSERT_NO_FATAL_FAILURE).
void TapActivityButton(ChildPlayer& child, const std::string& scene);

/// A whole-room visit by touch around the room's three activities, which the test plays: from
/// the house hub's first arrival into room `room` (0..5), each activity entered by its button,
/// then the room's sticker, the house hub's celebration and the sticker shown owned in the book.
/// Needs the house hub, room hub and sticker book scenes registered. The void steps report what
/// goes wrong as fatal test failures (wrap them in ASSERT_NO_FATAL_FAILURE).
class RoomVisit {
public:
    RoomVisit(ChildPlayer& child, engine::PreferenceStore& store, int room);

    /// Opens the house hub as on the first arrival from home, starts the clock, then GoIntoRoom.
    void EnterRoom();
    /// From the house hub on screen: taps the room's place once it takes touches and waits for
    /// the room hub; notes the sticker the room will award.
    void GoIntoRoom();
    /// From the room hub, by the button of activity `scene`, into it with touch free.
    void EnterActivity(const std::string& scene);
    /// Back in the room hub, which shows button `button`'s activity done.
    void BackInRoom(int button);
    /// The same, and the activity's `savedFlag` is written to the saved game.
    void BackInRoom(int button, bool DataMNG::*savedFlag);
    /// After the third activity: the room is clean, owns its sticker, and the sticker flies to
    /// the sticker-book button.
    void ReceiveSticker();
    /// By itself back to the house hub, which takes the room's news, celebrates at the room and
    /// has it saved clean.
    void CelebrateAtHouseHub();
    /// The sticker book (through its tutorial on the first visit) shows the sticker owned, in
    /// colour.
    void SeeStickerInBook();
    /// From the room's page of the sticker book: closes it and goes back to the house hub.
    void LeaveStickerBook();
    /// Prints and records (as the test's "simulated_seconds") the unscaled seconds since
    /// EnterRoom's first frame; returns them.
    double ReportSeconds(const std::string& what);
    /// After the third activity: ReceiveSticker, CelebrateAtHouseHub, SeeStickerInBook, then
    /// ReportSeconds(what).
    void Finish(const std::string& what);

    /// Runs frames until the active scene is `name`.
    bool InScene(const std::string& name);
    /// The room's hub while it is the active scene, else null.
    RoomHub* Hub();
    /// The sticker id the room awards (noted on entering).
    int Sticker() const { return sticker_; }
    /// Whether the saved game has `flag` set.
    bool Saved(bool DataMNG::*flag) const;

private:
    ChildPlayer& child_;
    engine::PreferenceStore& store_;
    int room_;
    int sticker_ = -1;
    double start_ = 0;
};

/// A whole-room test on a game device with the real house hub, room hubs and sticker book
/// registered; the test registers its room's activity scenes.
class RoomVisitTest : public ::testing::Test {
protected:
    RoomVisitTest(int room, const std::string& prefix);

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
    RoomVisit visit;
};

}  // namespace lumeko::testing
