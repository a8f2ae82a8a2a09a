#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/core/rendering_object.h"
#include "game/core/scene_mng.h"

/// The versus presentation ("mini_opening"): the player's figure and the coming opponent's
/// slide in, pose and call out, then the chosen race or its tutorial loads. Touch stays blocked
/// throughout; the sound table and the music are left as the menu set them.
class MiniOpening : public SceneMNG {
public:
    static constexpr const char* kSceneName = "mini_opening";
    static constexpr float kSlide = 7;

    /// [0] the player's figure, [1..3] the figures of opponents 0..2.
    std::vector<engine::Ref<RenderingObject>> listRendering;

    static MiniOpening* Instance() { return SceneInstance<MiniOpening>::Instance(); }

    /// Only frees the loader.
    void BeforeFade() override;
    /// The race's music, the slide-in, the poses and voices, then nextGameScene.
    void AfterFade() override;
};

/// The result ("mini_ending"): the race's background, the winner joyful and the loser sad,
/// the voices, and after 5 s the house hub, told whether the player won.
class MiniEnding : public SceneMNG {
public:
    static constexpr const char* kSceneName = "mini_ending";
    static constexpr float kStaySeconds = 5;
    static constexpr engine::Vec3 kLoserShift{3.5f, -1.5f, 0};

    /// Backgrounds by race (miniGameIndex).
    std::vector<engine::Ref<engine::Object>> listBG;
    /// As in the opening; the opponents' figures start hidden.
    std::vector<engine::Ref<RenderingObject>> listRendering;
    engine::Tween seqEnding;
    /// [0] at once on a win, [1] with the result sounds on a win, [2] at once on a loss.
    std::vector<engine::Ref<engine::Object>> particles;

    static MiniEnding* Instance() { return SceneInstance<MiniEnding>::Instance(); }

    /// Background, figures and the first particles; no sound-table reload, no music change.
    void BeforeFade() override;
    /// The result sounds, then after 5 s the house hub.
    void AfterFade() override;
    /// STAGE_CLEAR = the race's outcome, then the back load: leaving early still counts a win.
    void OnBackButtonPressed(const std::string& scene) override;
};
