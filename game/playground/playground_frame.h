#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/scene_mng.h"

// What the playground's scenes share: the characters' tokens, the races' values, the opponent
// rotation and the race frame (entrance, countdown, hand-over of the result).
namespace playground {

inline constexpr const char* kMenuScene = "mini_menu";
inline constexpr const char* kOpeningScene = "mini_opening";
inline constexpr const char* kEndingScene = "mini_ending";
inline constexpr const char* kHouseHub = "contents_select";
inline constexpr int kOpponents = 3;

/// "tami" for -1 (the player), "ruvo", "reeta", "pim" for 0..2; "" for any other index.
std::string Token(int index);
/// `prefix` + the opponent's token + `suffix`; "" for an index outside 0..2 (no voice).
std::string OpponentVoice(const std::string& prefix, int index, const std::string& suffix);

/// One race's values and the names of its scenes.
struct RaceInfo {
    int gameIndex;
    const char* scene;
    const char* tutorialScene;
    const char* music;
    float entranceWait;
    const char* soundPrefix;  ///< joy keys: prefix + token + "_joy"
    const char* appearKey;
    const char* countdownKey;
    const char* narration;
    const char* analyticsKey;
};
/// The three races by game index: 0 lawn mowing, 1 robot vacuum, 2 tap race.
const std::array<RaceInfo, 3>& Races();
/// The race whose scene or tutorial scene is `scene`; null for another name.
const RaceInfo* RaceOfScene(const std::string& scene);

/// At a race start: the opponent of this race (the saved counter, 0 when out of range), stored
/// as the race under way; the counter moves on to the next opponent and is saved.
int RotateOpponent();
/// The race is over: which race and who won, then the result scene.
void FinishRace(int gameIndex, bool win);

/// The contract every race scene keeps: its set-up rotates the opponent (RotateOpponent), its
/// after-fade runs the entrance and the countdown, its end hands over through FinishRace and its
/// back button logs the play time.
class MiniRaceScene : public SceneMNG {
public:
    int otherIndex = 0;
    engine::Ref<engine::SkeletonAnimation> animMagic;
    /// [3], [2], [1] the figures, [0] the start sign (its sprite fades).
    std::vector<engine::Ref<engine::Object>> listCountDown;

    /// The race's values.
    virtual const RaceInfo& Race() const = 0;
    /// Base, touch freed again, the content-click event, then the entrance and countdown.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// The entrance and countdown sequence (tests read its timeline).
    engine::Tween IntroSequence() const { return intro_; }

protected:
    /// Joined with the entrance step: the gauge comes in.
    virtual engine::Tween GaugeMoveIn() = 0;
    /// 0.2 s after the entrance step: the opponent goes to its start.
    virtual void PlaceOpponent() = 0;
    /// When the countdown ends.
    virtual void StartRace() = 0;

private:
    engine::Tween Countdown();
    engine::Tween intro_;
};

}  // namespace playground
