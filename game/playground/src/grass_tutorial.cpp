#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/playground/grass_scene.h"

namespace tw = engine::tween;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

void GrassTutorial::BeforeFade() {
    CommonOwn::SCENE_LOADING = false;
    // Cleared and saved on entry, so a player who leaves halfway is sent straight to the race by
    // the menu next time.
    DataMNG::Instance().isTutorialGrass = false;
    DataMNG::SaveData();
    Norvu::Module::Sound::SoundManager::Instance().LoadAndInitSoundSourceData(kSoundTablePath);
    BuildBoard();
    GrassCharacter& player = MakeCharacter(-1, false);
    // Fills the opponent's slot so the bump rules find one; it stands on no tile.
    GrassCharacter& stand = MakeCharacter(0, false);
    stand.Owner().SetPosition(kOffBoard);
    if (cam && tiles[0][0] && tiles[SIZE_X - 1][SIZE_Y - 1])
        cam->StartGame(player.Owner(), tiles[0][0]->Owner(), tiles[SIZE_X - 1][SIZE_Y - 1]->Owner());
}

void GrassTutorial::AfterFade() {
    if (objTutorial)
        objTutorial->SetActive(true);
    ScreenEffectManager::Instance().SetTouchable(false);
    GameSounds::RowSound("cutting_tami_play");
}

void GrassTutorial::OnBackButtonPressed(const std::string& scene) {
    SceneMNG::OnBackButtonPressed(scene);
}

void GrassTutorial::CloseTutorial() {
    if (objTutorial)
        objTutorial->SetActive(false);
    if (listCharacter.empty() || !listCharacter[0])
        return;
    listCharacter[0]->StartGame();
    // The first move is made for the player, onto the tile one column lower in x than the start.
    if (GrassTile* left = Tile({grass_board::kPlayerStart.x - 1, grass_board::kPlayerStart.y}))
        listCharacter[0]->TryMove(*left);
}

void GrassTutorial::CutGrass(int, int count, GrassTile* tileCut) {
    if (tileCut && !particles.empty())
        activity_kit::CopyAt(particles[0], tileCut->Owner().Position());
    // Testing for equality queues the scene change when the count reaches kGoal and not again for
    // tiles cut after it.
    if (count != kGoal || listCharacter.empty() || !listCharacter[0])
        return;
    listCharacter[0]->StopPlay(true);
    tw::DelayedCall(GetEngine().Tweens(), 1, [] {
        CommonOwn::LoadScene(GrassScene::kSceneName, false);
    }).SetUpdate(true);
}
