#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "framework/input/user_input.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class BathtubMop;
class BathtubToy;
class BathtubBasket;

/// The zoomed popup over the tub that holds its plug.
class BathtubPopup : public engine::Component {
public:
    static constexpr float kBackgroundAlpha = 0.35f;

    /// The dimming background behind the popup.
    engine::Ref<engine::SpriteRenderer> spriteBG;

    /// Shows the popup from scale 0 with its sound; it grows to 1 (0.5 s, OutBack) while the
    /// background dims to 0.35 (0.3 s).
    engine::Tween Open();
    /// The same sound again; shrinks to 0 (0.3 s) while the background clears (0.5 s, InBack),
    /// then the popup is hidden.
    engine::Tween Close();
};

/// The bathtub activity ("bathtub"): dry the 16 puddles on the floor with the towel, pull the
/// tub's plug in the popup until it pops, then put the bath toys into the basket. Each step is
/// one tween sequence; the tools report the end of theirs.
class BathtubScene : public SceneMNG {
public:
    enum class State { Mop = 0, Drain = 1, Toy = 2, Finish = 3 };

    static constexpr const char* kSceneName = "bathtub";
    static constexpr const char* kHubScene = "bathroom_contents";
    static constexpr const char* kContentKey = "restroom_bath";
    static constexpr int kSceneIndex = 7;
    static constexpr int kWaterSpots = 16;
    static constexpr float kCameraFloorY = -4.8f;
    static constexpr float kCameraTubY = 4.8f;
    static constexpr float kBasketRise = 5;
    static constexpr float kToySink = 0.2f;
    static constexpr float kArrowRise = 1;
    inline static const engine::Vec3 kFloorDonePosition{0, -4.5f, 0};
    inline static const engine::Vec3 kFinishPosition{0, 4.6f, 0};

    State _state = State::Mop;
    engine::Ref<BathtubMop> mop;
    engine::Ref<BathtubPopup> popup;
    engine::Ref<engine::Object> parentToy;
    std::vector<engine::Ref<BathtubToy>> listToy;
    engine::Ref<engine::SkeletonAnimation> animWaterTub;
    std::vector<float> listOffset;
    engine::Ref<BathtubBasket> basket;
    engine::Ref<engine::Object> guideArrow;
    engine::Ref<Norvu::Module::Input::UserInput> inputPlug;
    /// The floor dried, a toy landed in the basket, the finish.
    std::vector<engine::Ref<engine::Object>> particles;

    /// The scene's one controller; searched again once its scene is gone. Null outside "bathtub".
    static BathtubScene* Instance() { return SceneInstance<BathtubScene>::Instance(); }

    /// Base, then the towel is made untouchable until its step.
    void BeforeFade() override;
    /// Base, the Mop step, the content-click event.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// STAGE_FROM = 7, then the base.
    void SkipScene(const std::string& scene) override;
    /// The base; in Drain the arrow is hidden too.
    void KillNonTouchSequence() override;
    /// The base, then the step's hint, re-armed at its end (none in Finish or with no toy left).
    void SetNonTouchSequence() override;

    /// Stores the step, kills the hint and starts the step's sequence.
    void SetState(State state);
    /// Places each toy on its bone of the water (slots from 1 on), `listOffset` along the
    /// bone's up direction and tilted like it; each toy then rests there, untouchable.
    void SetToyPosition();
    /// The running step's sequence (tests and the developer's view).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween MopStep();
    engine::Tween DrainStep();
    engine::Tween ToyStep();
    engine::Tween FinishStep();
    engine::Tween CameraToY(float y);
    engine::Object* Particle(size_t index) const;

    engine::Tween stepSequence_;
};

/// What the steps rely on in the authored data: exactly 16 water spots (`waterSpots` authored),
/// a toy and an offset for every slot of the water after the first, as many basket slots as
/// toys, the three particles, the plug's input off until the popup opens. Logs a line for each
/// shortfall and returns them. So that no step waits for what is not there, the towel's step
/// then ends with the spots there are, toys beyond the slots are left out, and a plug input
/// that starts on is switched off.
std::vector<std::string> CheckBathtubScene(BathtubScene& scene, int waterSpots);

/// Registers the scene "bathtub" and its authored layout.
void RegisterBathtubScene(engine::Engine& engine);
