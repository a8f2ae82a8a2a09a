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

class BedTrashBin;
class BedTrashObject;

/// The bed activity's first scene ("bed_trash"): trash lies on the bed, two bins slide in and the
/// child drags food into the food bin and the rest into the other; when the bed is clear the
/// bins leave and the duvet scene follows. Steps: 1 sorting, 2 end.
class BedTrashScene : public SceneMNG {
public:
    static constexpr const char* kSceneName = "bed_trash";
    static constexpr const char* kNextScene = "bed_dirt";
    static constexpr const char* kHubScene = "bed_contents";
    static constexpr const char* kContentClick = "bedroom_bed";

    /// 0 the food bin, 1 the bin for the rest.
    std::vector<engine::Ref<BedTrashBin>> listBin;
    /// The pieces still on the bed.
    std::vector<engine::Ref<BedTrashObject>> listTrash;
    /// The piece the last hint pulsed.
    engine::Ref<BedTrashObject> objNontouch;
    /// The pieces' inputs, off until the bins are in.
    std::vector<engine::Ref<Norvu::Module::Input::UserInput>> inputs;
    /// 0 the landing in a bin, 1 the scene's end.
    std::vector<engine::Ref<engine::Object>> particles;

    static BedTrashScene* Instance() { return SceneInstance<BedTrashScene>::Instance(); }

    /// Base, then every piece's input off.
    void BeforeFade() override;
    /// Base, step 1, then the content click.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// The hint dies where it stands (no rewind); the piece it showed goes back to its order.
    void KillNonTouchSequence() override;
    /// In step 1, while no piece is held and some are left: a random piece pulses, re-armed.
    void SetNonTouchSequence() override;
    void SetStep(int step) override;

    /// In step 1 with no piece left: step 2.
    void CheckDone();
    /// The piece leaves the bed's list.
    void PutItem(BedTrashObject& piece);
    /// The bin of that kind pulses until KillScaleLoop.
    void SetScaleLoop(bool isFood);
    /// Both bins stop pulsing, at scale 1.
    void KillScaleLoop();
    /// The running step's sequence.
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween stepSequence_;
    std::vector<engine::Tween> binLoops_;
};

/// What the steps rely on in the authored data: exactly two bins, food first; each with at
/// least as many drop points as pieces of its kind; two particle templates; every piece's input
/// in `inputs` and off. Logs each shortfall and returns them.
std::vector<std::string> CheckBedTrashScene(BedTrashScene& scene);

/// Registers "bed_trash" and its authored layout.
void RegisterBedTrashScene(engine::Engine& engine);
