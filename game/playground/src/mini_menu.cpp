/*
 * Runs the menu in which one of three races is chosen. Releasing a button with the pointer still
 * over it calls MiniGameContents::Play, which checks that the race can be loaded, gives its sounds
 * and particle, and has the lead character cheer before the opening scene loads. Until then the
 * lead idles in a sequence that restarts itself, and reacts when pressed. _seqAnim holds whichever
 * of the two is running, and the choice of race reaches the opening through
 * DataMNG::nextGameScene.
 */
#include "game/playground/mini_menu.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "framework/input/collider_pointer.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/playground/playground_frame.h"

namespace tw = engine::tween;
using Norvu::Module::Input::ColliderPointerEvents;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

void MiniGameInteractive::Init(std::function<void()> action) {
    // The action is added to those already there, so a second Init would make one click run both.
    _actionClick.AddListener(std::move(action));
}

void MiniGameInteractive::StartAdditional() {
    CommonControlObject::StartAdditional();
    auto* pointer = Owner().GetComponent<ColliderPointerEvents>();
    // The hover flag depends on pointer events, so a button authored without the component is
    // given one here.
    if (pointer == nullptr)
        pointer = &Owner().AddComponent<ColliderPointerEvents>();
    engine::Ref<MiniGameInteractive> self(this);
    pointer->onPointerEnter.AddListener([self] {
        if (self)
            self->_isMouseOver = true;
    });
    pointer->onPointerExit.AddListener([self] {
        if (self)
            self->_isMouseOver = false;
    });
}

void MiniGameInteractive::OnReleasedAdditional() {
    // Sliding off the button before letting go cancels the choice, because the exit event has
    // cleared the flag.
    if (!_isMouseOver)
        return;
    GameSounds::RowSound("mini_select");
    _actionClick.Invoke();
}

void MiniTami::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_rendering)
        _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
    Refresh();
}

// Restarts the idle animation every second by calling itself from the end of its own sequence.
// Killing _seqAnim first keeps a single sequence in charge, whether the call comes from the start,
// the loop or the end of a reaction.
void MiniTami::Refresh() {
    _seqAnim.Kill();
    engine::Ref<MiniTami> self(this);
    _seqAnim = tw::Sequence(GetEngine().Tweens())
                   .AppendCallback([self] {
                       if (self && self->_rendering)
                           self->_rendering->SetAnimation(kIdle, false, false, 0);
                   })
                   .AppendInterval(1)
                   .AppendCallback([self] {
                       if (self)
                           self->Refresh();
                   });
}

// Returns a sequence as long as the animation, to which the caller appends what comes next.
// Without a rendering the length is 0 and the next step follows at once. The sequence is not
// stored in _seqAnim, so a later press on the character cannot cancel that next step.
engine::Tween MiniTami::PlayAnimation(const std::string& animName) {
    ScreenEffectManager::Instance().SetTouchable(true);
    // An idle sequence left running would replace this animation within a second.
    _seqAnim.Kill();
    float length = 0;
    if (_rendering) {
        _rendering->SetAnimation(animName, true, false, 0);
        length = _rendering->GetAnimationEnd();
    }
    return tw::Sequence(GetEngine().Tweens()).AppendInterval(length);
}

void MiniTami::OnPressedAdditional() {
    // A press during the reaction is ignored, so repeated taps neither restart it nor stack its
    // sound.
    if (!_rendering || _rendering->GetAnimationName() == kReaction)
        return;
    _seqAnim.Kill();
    engine::Ref<MiniTami> self(this);
    _seqAnim = tw::Sequence(GetEngine().Tweens())
                   .AppendCallback([self] {
                       if (!self)
                           return;
                       GameSounds::RowSound("mini_select_tami");
                       self->_rendering->SetAnimation(kReaction, true, false, 0);
                   })
                   .AppendInterval(1.67f)
                   .AppendCallback([self] {
                       if (self)
                           self->Refresh();
                   });
}

void MiniGameContents::BeforeFade() {
    SceneMNG::BeforeFade();
    if (listInteractive.size() < 3) {
        engine::LogError("listInteractive: 3 game buttons expected, " +
                         std::to_string(listInteractive.size()) + " authored");
    }
    engine::Ref<MiniGameContents> self(this);
    // Too few buttons is only logged, and those present still work. The limit of 3 keeps the index
    // passed to Play within its tables.
    for (size_t i = 0; i < listInteractive.size() && i < 3; ++i)
        if (listInteractive[i])
            listInteractive[i]->Init([self, i] {
                if (self)
                    self->Play(static_cast<int>(i));
            });
}

void MiniGameContents::AfterFade() {
    SceneMNG::AfterFade();
    ScreenEffectManager::Instance().SetTouchable(false);
    GameSounds::RowSound("narr_clean_12");
}

// The index must be 0..2, because it selects from the choices, the race table and the button list
// alike. The three must therefore keep the same order.
void MiniGameContents::Play(int game) {
    // The voice sounds at once, or half a second later when voiceDelayed is set. An empty extra
    // means no second sound, and passion is the animation the lead character plays before the
    // scene changes.
    struct Choice {
        const char* voice;
        bool voiceDelayed;
        const char* extra;
        const char* passion;
    };
    static const Choice choices[3] = {
        {"mini_tami_wow_01", true, "mini_selec_mowing", "01_mini_contents/passion_01"},
        {"mini_tami_yap", false, "", "01_mini_contents/passion_02"},
        {"mini_tami_wow_02", false, "mini_selec_cleaner", "01_mini_contents/passion_03"},
    };
    const Choice& choice = choices[game];
    const playground::RaceInfo& race = playground::Races()[static_cast<size_t>(game)];
    // A race whose scenes are not in this build would leave the opening with nowhere to go.
    if (!GetEngine().HasScene(race.scene) || !GetEngine().HasScene(race.tutorialScene)) {
        engine::LogWarning(std::string("mini_menu: ") + race.scene + " is not in this build");
        if (MiniGameInteractive* button = listInteractive[static_cast<size_t>(game)].Get())
            CommonOwn::WrongAction(button->Owner());
        return;
    }
    if (MiniGameInteractive* button = listInteractive[static_cast<size_t>(game)].Get()) {
        if (particleTemplate) {
            engine::Object& particle = particleTemplate->Clone(&button->Owner());
            // The local place has to be set first, because the half-unit shift is then added to
            // the world position that results from it.
            particle.SetLocalPosition(particleTemplate->LocalPosition());
            particle.SetPosition(particle.Position() + engine::Vec3{0.5f, 0.5f, 0});
            particle.SetActive(true);
        }
    }
    GameSounds::RowSound("contents_particle_01");
    if (choice.voiceDelayed)
        tw::DelayedCall(GetEngine().Tweens(), 0.5f,
                        [voice = std::string(choice.voice)] { GameSounds::RowSound(voice); });
    else
        GameSounds::RowSound(choice.voice);
    if (*choice.extra)
        GameSounds::RowSound(choice.extra);
    if (!tami) {
        engine::LogError("tami: the menu has no lead character");
        return;
    }
    // The scene changes only when the cheer has run its length. The race entry is captured by
    // copy, while the tutorial flags are read when the callback runs.
    tami->PlayAnimation(choice.passion).AppendCallback([race] {
        DataMNG& data = DataMNG::Instance();
        // While a race's flag is set its tutorial is loaded in place of the race: index 0 with
        // isTutorialGrass leads to "mini_grass_tutorial", and without it to "mini_grass".
        const bool tutorial = race.gameIndex == 0   ? data.isTutorialGrass
                              : race.gameIndex == 1 ? data.isTutorialRobot
                                                    : data.isTutorialRun;
        data.nextGameScene = tutorial ? race.tutorialScene : race.scene;
        CommonOwn::LoadScene(playground::kOpeningScene, false);
    });
}
