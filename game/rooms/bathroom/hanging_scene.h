#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "framework/input/user_input.h"
#include "game/core/cloud_drift.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class HangingBasket;
class HangingHanger;
class HangingSun;

/// The laundry line ("hanging"), the laundry activity's last scene: the washed clothes go from
/// their baskets onto the hangers; once every hanger holds one, the baskets leave, the sun's
/// light sweeps over the clothes and dries them, and the bathroom hub gets the cleared activity.
class HangingScene : public SceneMNG {
public:
    enum class State { Hanging = 0, Finish = 1 };

    static constexpr const char* kSceneName = "hanging";
    static constexpr const char* kHubScene = "bathroom_contents";
    static constexpr int kSceneIndex = 8;
    /// Effects: 0 a cloth lands on its hanger, 1 a cloth dries, 2 the finish.
    static constexpr int kParticles = 3;
    /// Physics layer of the sun's light, where hung clothes look for it.
    static constexpr int kSunLayer = 4;
    static constexpr float kSunEntrySeconds = 2;
    static constexpr float kLightHold = 0.5f;
    static constexpr float kPraiseSeconds = 3.5f;
    static constexpr float kCloudStartX = 9.5f;
    static constexpr float kCloudEndX = -9;
    static constexpr float kCloudY = 2.2f;

    State _state = State::Hanging;
    std::vector<engine::Ref<HangingBasket>> listBasket;
    std::vector<engine::Ref<HangingHanger>> listHanger;
    engine::Ref<HangingSun> sun;
    std::vector<engine::Ref<engine::Object>> listCloud;
    /// Switched off before the fade-in, on when the hanging starts.
    std::vector<engine::Ref<Norvu::Module::Input::UserInput>> inputs;
    std::vector<engine::Ref<engine::Object>> particles;
    /// The basket the idle hint pulsed last; none before the first pulse.
    engine::Ref<HangingBasket> hintBasket;

    /// The scene's one controller; searched again once its scene is gone. Null outside "hanging".
    static HangingScene* Instance() { return SceneInstance<HangingScene>::Instance(); }

    /// Base; the clouds start drifting and every input of `inputs` goes off.
    void BeforeFade() override;
    /// Base, then Hanging.
    void AfterFade() override;
    /// The play time, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// STAGE_FROM = 8, then the base.
    void SkipScene(const std::string& scene) override;
    /// The base wait, then (Hanging) a basket that still holds clothes pulses, re-armed at its end.
    void SetNonTouchSequence() override;

    void SetState(State state);
    /// Finish once every hanger is done, or once no cloth is left and every taken hanger is done.
    void CheckDoneHanging();
    /// One more crossing of `cloud` from the right.
    void ResetCloud(engine::Object& cloud);
    /// The praise, then 3.5 s later the hand-over to the bathroom hub.
    void FinishSun();
    /// A shown copy of effect `index` at `position`, gone after a while; none without it.
    void PutParticle(size_t index, engine::Vec3 position);
    /// The authored lists the scene relies on, one line for each that falls short; empty when
    /// every count holds.
    std::vector<std::string> DataShortfalls() const;
    /// The finish's running sequence and the praise's (tests).
    engine::Tween FinishSequence() const { return finishSequence_; }
    engine::Tween PraiseSequence() const { return praiseSequence_; }

private:
    CloudDrift Clouds() const { return {kCloudStartX, kCloudEndX, kCloudY}; }
    bool AnyClothLeft() const;

    engine::Tween finishSequence_;
    engine::Tween praiseSequence_;
};

/// Registers the scene "hanging" and its authored layout.
void RegisterHangingScene(engine::Engine& engine);
