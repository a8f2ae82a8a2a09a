#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class Vacuum;
class PopupSofa;
class Roller;

/// The sofa activity's controller ("sofa"): vacuuming, cotton, sewing and lint rolling as a
/// strictly forward state machine. Each state is one tween sequence started by SetState; the
/// step's tool reports its completion by asking for the next state.
class SofaScene : public SceneMNG {
public:
    enum class State { Vacuum = 0, Cotton = 1, Needle = 2, Roller = 3, Finish = 4 };

    static constexpr const char* kSceneName = "sofa";
    static constexpr const char* kHubScene = "living_contents";
    static constexpr const char* kContentKey = "livingroom_sofa";
    static constexpr int kSceneIndex = 1;
    /// Where the camera looks at the seat while vacuuming, and where it looks at the sofa.
    static constexpr engine::Vec3 kCameraSeat{0, -4.8f, -10};
    static constexpr engine::Vec3 kCameraSofa{0, 4.8f, -10};

    State _state = State::Vacuum;
    engine::Ref<Vacuum> vacuum;
    engine::Ref<engine::Object> objectVacuum;
    engine::Ref<engine::Object> objectNeedle;
    engine::Ref<PopupSofa> popupSofa;
    engine::Ref<Roller> roller;
    engine::Ref<engine::Object> tamiHand;
    engine::Ref<engine::Object> particleDustDone;
    engine::Ref<engine::Object> particleCottonDone;
    engine::Ref<engine::Object> particleNeedleDone;
    engine::Ref<engine::Object> particleNeedleAllDone;
    engine::Ref<engine::Object> particleSceneDone;

    /// The scene's one controller; searched again once its scene is gone. Null outside "sofa".
    static SofaScene* Instance() { return SceneInstance<SofaScene>::Instance(); }

    /// Base, content-click event, the Vacuum state; the vacuum refuses touch until it is in.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// STAGE_FROM = 1, then the base (the hub counts the sofa as cleaned).
    void SkipScene(const std::string& scene) override;
    /// The base; in Needle the needle's pass check is switched back on.
    void KillNonTouchSequence() override;
    /// The base, then the current state's hint, re-armed at its end.
    void SetNonTouchSequence() override;

    /// Starts `state` when it is the next one (Vacuum first, then one forward at a time);
    /// any other state is ignored, so a late report from a tool cannot run a step twice.
    void SetState(State state);
    /// Moves on by one step up to Roller: the current tool is switched off and its routines
    /// stopped first. Roller and Finish: nothing.
    void Skip();
    /// Whether SetState(state) would start it now.
    bool IsNextState(State state) const;
    /// The running step's sequence (tests and the developer's view).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween VacuumStep();
    engine::Tween CottonStep();
    engine::Tween NeedleStep();
    engine::Tween RollerStep();
    engine::Tween FinishStep();
    engine::Tween CameraTo(engine::Vec3 position);

    bool started_ = false;
    engine::Tween stepSequence_;
};

/// Registers the scene "sofa" and its authored layout.
void RegisterSofaScene(engine::Engine& engine);
