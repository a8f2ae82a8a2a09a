#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/in_out_object.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class TreeScissors;
class TreeLeafCut;
class TreeTongs;
class TreeBin;
class TreeAirblower;

/// The garden's tree activity ("tree"): the hedge scissors run along the visit's shape until the
/// overgrown leaves have fallen, then the camera goes down to the ground, the tongs drop the trash
/// into the bin and the blower sucks up the fallen leaves. Every visit plays the next of three
/// shapes. Steps: 1 scissors, 2 tongs, 3 blower, 4 finish.
class TreeScene : public SceneMNG {
public:
    static constexpr const char* kSceneName = "tree";
    static constexpr const char* kHubScene = "garden_contents";
    static constexpr const char* kContentKey = "yard_tree";
    static constexpr int kSceneIndex = 15;
    static constexpr int kShapes = 3;
    /// Where the main camera looks once the hedge is done.
    static constexpr float kGroundViewY = -2.9f;
    static constexpr int kParticles = 4;

    /// Per shape: the foliage that stays (with that shape's overgrown leaves as children).
    std::vector<engine::Ref<engine::Object>> listLeafLeft;
    /// Per shape: the guide outline.
    std::vector<engine::Ref<engine::SpriteRenderer>> listTreeLine;
    /// Per shape: the overgrown leaves around it, in the order they are cut.
    std::vector<std::vector<engine::Ref<TreeLeafCut>>> listLeafCutByShape;
    /// The visit's shape's leaves, chosen at the start.
    std::vector<engine::Ref<TreeLeafCut>> listLeafCut;
    engine::Ref<TreeScissors> scissors;
    engine::Ref<InOutObject> tamiHand;
    engine::Ref<TreeTongs> tongs;
    engine::Ref<TreeBin> bin;
    engine::Ref<TreeAirblower> airblower;
    engine::Ref<engine::Object> mainCamera;
    std::vector<engine::Ref<engine::Object>> listCloud;
    /// The trash on the ground and the fallen leaves, as authored (for the data checks).
    std::vector<engine::Ref<engine::Object>> listTrash;
    std::vector<engine::Ref<engine::Object>> listLeafFallen;
    /// 0 a cut leaf, 1 the shape done, 2 trash in the bin, 3 the finish.
    std::vector<engine::Ref<engine::Object>> particles;

    static TreeScene* Instance() { return SceneInstance<TreeScene>::Instance(); }
    /// The shape a saved value names: 0..2, anything else 0.
    static int ValidShape(int saved);

    /// Base; the visit's shape taken and the next one saved; its foliage and outline shown; the
    /// clouds drifting; the scissors off.
    void BeforeFade() override;
    /// Base, step 1, the content-click event.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// The base, then by step the tool's guide sound and pulse, re-armed; no hint in step 4.
    void SetNonTouchSequence() override;
    /// STAGE_FROM = 15, then the base: a skip completes the visit's shape.
    void SkipScene(const std::string& scene) override;
    /// Steps 1..4; any other value only runs the base.
    void SetStep(int step) override;

    /// The running step's sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween StepCut();
    engine::Tween StepTrash();
    engine::Tween StepLeaves();
    engine::Tween StepFinish();

    engine::Tween stepSequence_;
};

/// What the steps rely on, each shortfall a log line naming its list: three shapes' foliage,
/// outlines, curves and leaves; four particle templates; as many bin slots as trash; at least 21
/// fallen leaves; the tools and the animations they play.
std::vector<std::string> CheckTreeScene(TreeScene& scene);

/// Registers "tree" and its authored layout.
void RegisterTreeScene(engine::Engine& engine);
