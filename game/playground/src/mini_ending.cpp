/*
 * Shows the result of a race and then returns to the house hub. BeforeFade sets up the picture:
 * the background of the race played, both figures in their winning or losing animation, and the
 * first particles. AfterFade plays the sounds and waits before it leaves. Both read the outcome
 * from DataMNG, which FinishRace fills before it loads this scene.
 */
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/playground/mini_opening.h"
#include "game/playground/playground_frame.h"

namespace tw = engine::tween;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

namespace {

// An index outside the list becomes 0: with size 3, 2 stays 2 while 3 and -1 give 0. An empty list
// gives 0 as well, so the caller must not index with it.
int InRange(int value, size_t size) {
    return value >= 0 && static_cast<size_t>(value) < size ? value : 0;
}

void Spawn(const std::vector<engine::Ref<engine::Object>>& particles, size_t i) {
    if (i >= particles.size()) {
        engine::LogError("particles: 3 templates expected, " + std::to_string(particles.size()) +
                         " authored");
        return;
    }
    // The copy appears where its template stands. An unset template cannot be asked for a
    // position, so a default one is passed.
    activity_kit::CopyAt(particles[i], particles[i] ? particles[i]->Position() : engine::Vec3{});
}

}  // namespace

void MiniEnding::BeforeFade() {
    CommonOwn::SCENE_LOADING = false;
    const DataMNG& data = DataMNG::Instance();
    const bool win = data.isTamiWin;
    // Just one background ends up active, because each entry is compared with the same corrected
    // index.
    for (size_t i = 0; i < listBG.size(); ++i)
        if (listBG[i])
            listBG[i]->SetActive(static_cast<int>(i) == InRange(data.miniGameIndex, listBG.size()));
    if (listRendering.size() < 4) {
        engine::LogError("listRendering: 4 figures expected, " + std::to_string(listRendering.size()) +
                         " authored");
        return;
    }
    RenderingObject* player = listRendering[0].Get();
    // Slot 0 is the player and the opponents follow it, so a saved index of 1 picks slot 2. An
    // index outside 0..2 picks slot 1.
    RenderingObject* other =
        listRendering[static_cast<size_t>(InRange(data.miniOtherIndexProgress, 3) + 1)].Get();
    if (player) {
        player->Init();
        player->SetAnimation(win ? "06_ending/joy" : "06_ending/sad", true, false, 0);
    }
    if (other) {
        other->Owner().SetActive(true);
        other->Init();
        other->SetAnimation(win ? "06_ending/sad" : "06_ending/joy", true, false, 0);
    }
    // Only the loser is moved, relative to its authored place; the winner stays where it was.
    if (RenderingObject* loser = win ? other : player)
        loser->Owner().SetPosition(loser->Owner().Position() + kLoserShift);
    if (win) {
        // Template 0 belongs to a win and template 2 to a loss. Template 1 is kept for AfterFade,
        // which adds it to a win.
        Spawn(particles, 0);
    } else {
        GameSounds::RowSound("end_particle");
        Spawn(particles, 2);
    }
}

void MiniEnding::AfterFade() {
    ScreenEffectManager::Instance().SetTouchable(false);
    const DataMNG& data = DataMNG::Instance();
    const bool win = data.isTamiWin;
    const int other = data.miniOtherIndexProgress;
    engine::Ref<MiniEnding> self(this);
    seqEnding = tw::Sequence(GetEngine().Tweens())
                    .AppendCallback([self, win, other] {
                        if (!self)
                            return;
                        if (win)
                            Spawn(self->particles, 1);
                        GameSounds::RowSound(win ? "end_win" : "end_lose");
                        GameSounds::RowSound(win ? "end_tami_win" : "end_tami_lose");
                        // The suffix is the opponent's side of the result, so a win over opponent
                        // 0 asks for "end_ruvo_lose". An index outside 0..2 yields no key and
                        // nothing is played.
                        if (const std::string voice =
                                playground::OpponentVoice("end_", other, win ? "_lose" : "_win");
                            !voice.empty())
                            GameSounds::RowSound(voice);
                    })
                    .AppendInterval(kStaySeconds)
                    .AppendCallback([win] {
                        DataMNG::STAGE_CLEAR = win;
                        CommonOwn::LoadScene(playground::kHouseHub, false);
                    });
}

void MiniEnding::OnBackButtonPressed(const std::string& scene) {
    KillNonTouchSequence();
    // This exit skips the last step of the ending sequence, so the flag has to be set here too or
    // it would keep its earlier value.
    DataMNG::STAGE_CLEAR = DataMNG::Instance().isTamiWin;
    CommonOwn::LoadScene(scene, true);
}
