#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class BtnSterilizer;

/// The sink's second scene ("sterilizer"): the washed dishes stand in an open sterilizer; the
/// child pulls its door down until it shuts, taps the start button, the machine steams for 5 s
/// and the shelf scene follows. The step is shared by every visit and set to Open when the
/// screen opens.
class SterilizerScene : public SceneMNG {
public:
    enum class State { Open = 0, Close = 1, Move = 2, Finish = 3 };

    static constexpr const char* kSceneName = "sterilizer";
    static constexpr const char* kNextScene = "shelf";
    static constexpr const char* kHubScene = "kitchen_contents";
    /// How long the guide lets the door wiggle before it stands still, open.
    static constexpr float kGuideSeconds = 0.833f;
    static constexpr float kArrowDrop = 0.5f;
    static constexpr float kArrowSeconds = 0.4f;
    static constexpr float kRunSeconds = 5;
    static constexpr float kFinishSeconds = 3.5f;
    static constexpr float kSquash = 0.08f;

    static inline State state = State::Open;

    engine::Ref<engine::Object> sterilizerParent;
    engine::Ref<engine::SkeletonAnimation> animHead;
    engine::Ref<engine::SkeletonAnimation> animBack;
    engine::Ref<engine::SkeletonAnimation> animFront;
    engine::Ref<engine::SpriteRenderer> rendererBtn;
    engine::Ref<BtnSterilizer> btn;
    engine::Ref<engine::Object> particlePower;
    engine::Ref<engine::Object> particleSteam;
    engine::Ref<engine::Object> particleFull;
    engine::Ref<engine::Object> arrow;
    engine::Tween _nonTouchInner;
    engine::Vec3 _arrowPositionOriginal{};

    /// The scene's one controller; searched again once its scene is gone. Null outside "sterilizer".
    static SterilizerScene* Instance() { return SceneInstance<SterilizerScene>::Instance(); }

    /// Base, then remembers where the arrow rests.
    void BeforeFade() override;
    /// Base, then the Open step.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// The base; while the door is open it also freezes the door where it stands on "close"
    /// and puts the arrow away.
    void KillNonTouchSequence() override;
    /// The base, then the current step's hint (none once the machine runs), re-armed at its end.
    void SetNonTouchSequence() override;

    /// Writes `state`, kills the hint and starts the step.
    void SetState(State next);
    /// The door's wiggle and the arrow: 0.833 s, then the door stands still, open.
    engine::Tween ShowGuide();
    /// The running step's sequence (tests and the developer's view).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween RunStep();
    engine::Tween FinishStep();
    void PutArrowAway();

    engine::Tween stepSequence_;
};

/// What the scene's steps rely on in its authored data: the door's animations and its "move"
/// longer than the guide, "on" on the back and front, the door's input off and its starting
/// animation still short of its end when the screen opens. Logs a line for each shortfall and
/// returns them; a switched-on input is switched off and a starting animation that would end
/// first is frozen, so the door still closes only when pulled.
std::vector<std::string> CheckSterilizerScene(SterilizerScene& scene);

/// Registers the scene "sterilizer" and its authored layout.
void RegisterSterilizerScene(engine::Engine& engine);
