/*
 * Plays the meeting of the two rivals before a race. AfterFade starts the race's music, slides the
 * player and the coming opponent in from opposite directions, has them pose with their voices and
 * then loads the scene that the menu left in DataMNG::nextGameScene. One sequence times all this,
 * so the next scene is asked for 2.2 s after it starts.
 */
#include "game/playground/mini_opening.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/playground/playground_frame.h"

namespace tw = engine::tween;
using Norvu::Module::ScreenEffect::ScreenEffectManager;
using Norvu::Module::Sound::SoundManager;

namespace {

// A saved index outside 0..2 shows the first opponent rather than reading past the list.
int SavedOpponent(int value) {
    return value >= 0 && value < playground::kOpponents ? value : 0;
}

// Returns a figure that has been through Init and can be animated at once, or null after logging.
// Callers have to test the result, and the opening goes on without that figure.
RenderingObject* Figure(const std::vector<engine::Ref<RenderingObject>>& list, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= list.size() || !list[static_cast<size_t>(slot)]) {
        engine::LogError("listRendering: no figure " + std::to_string(slot) + " (4 expected)");
        return nullptr;
    }
    RenderingObject* figure = list[static_cast<size_t>(slot)].Get();
    figure->Init();
    return figure;
}

}  // namespace

void MiniOpening::BeforeFade() {
    CommonOwn::SCENE_LOADING = false;
}

void MiniOpening::AfterFade() {
    const DataMNG& data = DataMNG::Instance();
    const std::string next = data.nextGameScene;
    // A scene name that belongs to no race starts no music, but it is still loaded at the end.
    if (const playground::RaceInfo* race = playground::RaceOfScene(next))
        SoundManager::Instance().PlayBGMByKey(race->music);
    GameSounds::RowSound("mini_opening");
    // The index is only read here. RotateOpponent starts from the same saved value, so advancing
    // it now would show one opponent and hand out the next.
    const int opponent = data.miniSavePlayerIndex;
    engine::TweenManager& tweens = GetEngine().Tweens();
    RenderingObject* player = Figure(listRendering, 0);
    RenderingObject* other = Figure(listRendering, SavedOpponent(opponent) + 1);
    // Both slides take the same 0.5 s that the sequence below waits, so the poses begin as the
    // figures arrive.
    if (player)
        tw::Move(tweens, player->Owner(), player->Owner().Position() + engine::Vec3{kSlide, 0, 0}, 0.5f);
    if (other) {
        other->Owner().SetActive(true);
        tw::Move(tweens, other->Owner(), other->Owner().Position() - engine::Vec3{kSlide, 0, 0}, 0.5f);
    }
    engine::Ref<RenderingObject> p(player), o(other);
    tw::Sequence(tweens)
        .AppendInterval(0.5f)
        .AppendCallback([p, o, opponent] {
            for (const auto& figure : {p, o})
                if (figure)
                    figure->SetAnimation("02_opening/pose", true, false, 0);
            GameSounds::RowSound("mini_tami_appear");
            // The uncorrected index is used here, so a saved value outside 0..2 shows the first
            // opponent's figure without a voice.
            if (const std::string voice = playground::OpponentVoice("mini_", opponent, "_appear");
                !voice.empty())
                GameSounds::RowSound(voice);
        })
        .AppendInterval(1.7f)
        .AppendCallback([next] { CommonOwn::LoadScene(next, false); });
}
