/*
 * Holds what the three races share: the character tokens, the race table, the turn of opponents,
 * the hand-over to the ending and the intro before the start. MiniRaceScene::AfterFade chains that
 * intro into one sequence, from the opponent's entrance through the gauge, narration and countdown
 * to StartRace. Race() names the table row, so sounds and waits follow from it. Opponent and
 * result are passed between scenes in DataMNG.
 */
#include "game/playground/playground_frame.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "services/analytics/analytics_manager.h"

namespace playground {

namespace tw = engine::tween;
using Norvu::Module::Analytics::AnalyticsManager;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

// The table is shifted by one because the player is -1: -1 gives "tami", 0 "ruvo" and 2 "pim". Any
// other index gives an empty string, which callers take to mean that there is no such character.
std::string Token(int index) {
    static const char* const tokens[] = {"tami", "ruvo", "reeta", "pim"};
    return index >= -1 && index < kOpponents ? tokens[index + 1] : "";
}

// Unlike Token this refuses -1 as well, so the player never gets an opponent's voice key.
std::string OpponentVoice(const std::string& prefix, int index, const std::string& suffix) {
    return index >= 0 && index < kOpponents ? prefix + Token(index) + suffix : "";
}

// A row's position must equal its gameIndex, since the menu picks rows by position. The table is
// static, so references and pointers into it stay valid after the call.
const std::array<RaceInfo, 3>& Races() {
    static const std::array<RaceInfo, 3> races = {{
        {0, "mini_grass", "mini_grass_tutorial", "bgm_cutting", 0.5f, "cutting_", "cutting_opponent_appear",
         "cutting_countdown", "narr_clean_53", "minigame_mower"},
        {1, "mini_vacuum", "mini_vacuum_tutorial", "bgm_bumper", 0, "robot_", "robot_opponent_appear",
         "robot_countdown", "narr_clean_52", "minigame_robotcleaner"},
        {2, "mini_run", "mini_run_tutorial", "bgm_run", 0.5f, "run_", "run_opponent_appear", "run_countdown",
         "narr_clean_51", "minigame_cleaner"},
    }};
    return races;
}

// A tutorial scene leads to the same entry as its race. The pointer refers into the static table,
// so the caller does not own it, and it is null for other scenes.
const RaceInfo* RaceOfScene(const std::string& scene) {
    for (const RaceInfo& race : Races())
        if (scene == race.scene || scene == race.tutorialScene)
            return &race;
    return nullptr;
}

// Returns the opponent whose turn it is and saves the next: a stored 1 returns 1 and leaves 2, a
// stored 2 returns 2 and leaves 0. An invalid value counts as 0. The turn is saved at once, so it
// moves on even if the race is not finished.
int RotateOpponent() {
    DataMNG& data = DataMNG::Instance();
    const int other =
        data.miniSavePlayerIndex >= 0 && data.miniSavePlayerIndex < kOpponents ? data.miniSavePlayerIndex : 0;
    // The ending reads this field to know whom the player faced, because the saved index has
    // already moved on.
    data.miniOtherIndexProgress = other;
    data.miniSavePlayerIndex = other + 1 > 2 ? 0 : other + 1;
    DataMNG::SaveData();
    return other;
}

void FinishRace(int gameIndex, bool win) {
    DataMNG& data = DataMNG::Instance();
    // The ending reads both values in its BeforeFade, so they must be set before the load is
    // requested.
    data.miniGameIndex = gameIndex;
    data.isTamiWin = win;
    CommonOwn::LoadScene(kEndingScene, false);
}

void MiniRaceScene::AfterFade() {
    SceneMNG::AfterFade();
    ScreenEffectManager::Instance().SetTouchable(false);
    const RaceInfo& race = Race();
    AnalyticsManager::Instance().ContentsClick(race.analyticsKey);
    engine::Ref<MiniRaceScene> self(this);
    engine::TweenManager& tweens = GetEngine().Tweens();
    intro_ = tw::Sequence(tweens);
    if (race.entranceWait > 0)
        intro_.AppendInterval(race.entranceWait);
    intro_.AppendCallback([self, race] {
        if (!self)
            return;
        if (const std::string joy = OpponentVoice(race.soundPrefix, self->otherIndex, "_joy"); !joy.empty())
            GameSounds::RowSound(joy);
        GameSounds::RowSound(race.appearKey);
        if (self->animMagic) {
            self->animMagic->Owner().SetActive(true);
            self->animMagic->SetAnimation(0, "idle", false);
        }
        // The opponent is placed 0.2 s after the magic animation starts. This call is a tween of
        // its own, so killing intro_ later would not stop it.
        tw::DelayedCall(self->GetEngine().Tweens(), 0.2f, [self] {
            if (self)
                self->PlaceOpponent();
        });
    });
    // Insert sets the gauge at a fixed time rather than at the end, so it moves in together with
    // the entrance: at 0.5 s for "mini_grass" and at 0 for "mini_vacuum".
    intro_.Insert(race.entranceWait, GaugeMoveIn());
    intro_.AppendCallback([race] { GameSounds::RowSound(race.narration); });
    intro_.AppendInterval(1.5f);
    intro_.Append(Countdown());
    intro_.AppendCallback([self] {
        if (self)
            self->StartRace();
    });
}

engine::Tween MiniRaceScene::Countdown() {
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Tween s = tw::Sequence(tweens);
    if (listCountDown.size() < 4 || !listCountDown[0]) {
        engine::LogError("listCountDown: 4 objects expected, the race starts without a countdown");
        // The empty sequence lets the intro go straight on to StartRace.
        return s;
    }
    // The sequence may outlive the scene (a load that spares tweens): hold it weakly.
    engine::Ref<MiniRaceScene> self(this);
    auto show = [self](int i, bool on) {
        if (self && self->listCountDown[static_cast<size_t>(i)])
            self->listCountDown[static_cast<size_t>(i)]->SetActive(on);
    };
    const std::string key = Race().countdownKey;
    s.AppendCallback([show, key] {
        GameSounds::RowSound(key);
        show(3, true);
    });
    // Each pass hides one picture and shows the next lower one: 3 at the start, 2 after one
    // second, 1 after two and the start sign after three.
    for (int i = 3; i > 0; --i) {
        s.AppendInterval(1);
        s.AppendCallback([show, i] {
            show(i, false);
            show(i - 1, true);
        });
    }
    engine::Object& sign = *listCountDown[0];
    // The sign shakes, fades and grows to double size during the same second, since the last two
    // are joined to the first. With the count before it the whole takes about 4 s.
    s.Append(tw::PunchRotation(tweens, sign, {0, 0, 50}, 1, 5, 1));
    if (auto* sprite = sign.GetComponentInChildren<engine::SpriteRenderer>(true)) {
        engine::Ref<engine::SpriteRenderer> r(sprite);
        s.Join(tw::ToAlpha(
            tweens, [r] { return r ? r->GetColor() : engine::Color{}; },
            [r](engine::Color c) {
                if (r)
                    r->SetColor(c);
            },
            0, 1));
    }
    s.Join(tw::Scale(tweens, sign, 2.0f, 1));
    return s;
}

void MiniRaceScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

}  // namespace playground
