#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "framework/input/user_input.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class BoxBin;
class BoxObject;

/// The toy box ("box"), first scene of the playroom's tidying: five toys and five books lie on
/// the floor; the child drags each into the box of its kind; the order they went in is saved
/// for the shelves, and the toy shelf loads.
class BoxScene : public SceneMNG {
public:
    static constexpr const char* kSceneName = "box";
    static constexpr const char* kNextScene = "kidsShelf";
    static constexpr const char* kHubScene = "kids_contents";
    static constexpr const char* kContentKey = "playroom_organize";
    /// Places 0..4 are the toys, 5..9 the books.
    static constexpr int kObjects = 10;
    static constexpr int kToys = 5;
    static constexpr int kParticles = 2;
    static constexpr float kBoxInSeconds = 0.5f;
    static constexpr float kBurstWait = 1.5f;
    static constexpr float kLeaveWait = 3.5f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.5f;

    /// The toy box, then the book box.
    std::vector<engine::Ref<BoxBin>> listBin;
    /// The objects still on the floor; at start all ten, their place their index.
    std::vector<engine::Ref<BoxObject>> listObject;
    /// The idle hint's pulse of one object.
    engine::Tween sequenceKill;
    /// The objects' inputs, on once the boxes are in.
    std::vector<engine::Ref<Norvu::Module::Input::UserInput>> inputs;
    /// [0] the burst of each put, [1] the finish.
    std::vector<engine::Ref<engine::Object>> particles;

    /// The scene's one controller; searched again once its scene is gone.
    static BoxScene* Instance() { return SceneInstance<BoxScene>::Instance(); }

    /// Base, then every object numbered by its place and every input off.
    void BeforeFade() override;
    /// Base, step 1, then the activity's content-click event.
    void AfterFade() override;
    /// The play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// Base, then the hint's pulse completed so its object ends at its own scale.
    void KillNonTouchSequence() override;
    /// Base wait, then (step 1, nothing held) the guide sound and a random object pulses.
    void SetNonTouchSequence() override;
    /// 1: the boxes slide in, the narration, inputs on. 2: burst, save the order, next scene.
    void SetStep(int step) override;

    /// A put has landed: step 1 ends when the floor is empty, else the hint re-arms.
    void CheckDone();
    /// The box the held object belongs in pulses (yoyo, endless).
    void SetScaleLoop(bool isToy);
    /// Both boxes stop pulsing and are back at scale 1.
    void KillScaleLoop();
    /// A copy of particle template `index` at `position`; none without the template.
    void PutParticle(size_t index, engine::Vec3 position);
    /// The put order: box 0's objects' places in put order, then box 1's.
    std::vector<int> PutOrder() const;
    /// The authored lists the scene relies on, one line for each that falls short.
    std::vector<std::string> DataShortfalls() const;
    /// The running step sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween stepSequence_;
    engine::Tween scaleLoop_;
};

/// Registers the scene "box" and its authored layout.
void RegisterBoxScene(engine::Engine& engine);
