#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/rendering_object.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

/// A game button of the playground menu: presses and scales like every tool; a release starts
/// its game only while the pointer is still over the button's collider.
class MiniGameInteractive : public CommonControlObject {
public:
    bool _isMouseOver = false;
    engine::Event<> _actionClick;

    using CommonControlObject::Init;
    /// Adds `action` to the click.
    void Init(std::function<void()> action);
    /// The pointer callbacks of the button's collider set and clear _isMouseOver.
    void StartAdditional() override;
    /// Over the button: "mini_select" and the click; elsewhere nothing.
    void OnReleasedAdditional() override;
};

/// The lead character on the menu: an idle loop restarted every second, a reaction to a tap,
/// and the chosen game's cheer.
class MiniTami : public CommonControlObject {
public:
    static constexpr const char* kIdle = "01_mini_contents/idle_01";
    static constexpr const char* kReaction = "01_mini_contents/idle_02";

    engine::Ref<RenderingObject> _rendering;
    engine::Tween _seqAnim;

    void StartAdditional() override;
    /// Restarts the idle loop.
    void Refresh();
    /// Blocks touch, stops the idle loop, plays `animName` looping; the returned sequence
    /// waits its length.
    engine::Tween PlayAnimation(const std::string& animName);
    /// The reaction, unless it is already playing.
    void OnPressedAdditional() override;
};

/// The playground menu ("mini_menu"): three game buttons (mowing, robot vacuum, tap race) and
/// the lead character; a chosen game goes through the opening to its tutorial or its race.
class MiniGameContents : public SceneMNG {
public:
    static constexpr const char* kSceneName = "mini_menu";

    engine::Ref<MiniTami> tami;
    std::vector<engine::Ref<MiniGameInteractive>> listInteractive;
    engine::Ref<engine::Object> particleTemplate;

    static MiniGameContents* Instance() { return SceneInstance<MiniGameContents>::Instance(); }

    /// Base, then each button gets its game.
    void BeforeFade() override;
    /// Base, touch freed, the greeting.
    void AfterFade() override;
    void PlayGrass() { Play(0); }
    void PlayRobot() { Play(1); }
    void PlayRun() { Play(2); }

private:
    void Play(int game);
};

/// Registers "mini_menu", "mini_opening" and "mini_ending".
void RegisterPlaygroundFrameScenes(engine::Engine& engine);
