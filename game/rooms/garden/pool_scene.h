#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/in_out_object.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class PoolCloth;
class PoolWaterHose;
class PoolStickerBar;

/// The garden's pool activity ("pool"): skim the dirt and the leaves off the water with the
/// net, refill the pool with the hose, then (zoomed in) drop the toys from the tray into the
/// pool, pumping up the swim ring and screwing the hose onto the octopus fountain in their
/// popups; praise, then the garden hub. Every tool reports its end through Clear().
class PoolScene : public SceneMNG {
public:
    static constexpr const char* kSceneName = "pool";
    static constexpr const char* kHubScene = "garden_contents";
    static constexpr const char* kContentKey = "yard_pool";
    static constexpr int kSceneIndex = 17;
    /// Steps: the net, the hose, the toys, the praise.
    enum Step { kNet = 1, kHose = 2, kToys = 3, kPraise = 4 };
    /// Effect template entries.
    enum Particle { kToyDropped = 0, kFountainDone = 1, kPumpStroke = 2, kHoseScrewed = 3, kFinish = 4 };
    static constexpr int kParticleTemplates = 5;
    static constexpr float kZoomSeconds = 0.5f;
    static constexpr float kFinishWait = 3.4f;

    engine::Ref<engine::Object> trZoomPart;
    engine::Ref<PoolCloth> cloth;
    engine::Ref<InOutObject> tamiHand;
    engine::Ref<PoolWaterHose> waterHose;
    engine::Ref<PoolStickerBar> stickerBar;
    std::vector<engine::Ref<engine::Object>> particles;
    /// The floating leaves the net takes, for the data check.
    std::vector<engine::Ref<engine::Object>> listLeaf;

    /// The scene's controller; searched again once its scene is gone. Null outside "pool".
    static PoolScene* Instance() { return SceneInstance<PoolScene>::Instance(); }

    /// The base, then the completion callback handed to the net, the hose and the tray.
    void BeforeFade() override;
    /// The base, step 1, then the content click.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// STAGE_FROM = 17, then the base.
    void SkipScene(const std::string& scene) override;
    /// The base, then the tray's hint completed.
    void KillNonTouchSequence() override;
    /// The base, then the step's hint, re-armed at its end.
    void SetNonTouchSequence() override;
    /// The base, then the step's sequence (steps past the praise build nothing).
    void SetStep(int step) override;

    /// The one completion callback: the next step.
    void Clear();
    /// Entry `index` of `particles`, or null when the list has none there.
    engine::Object* ParticleTemplate(int index) const;
    /// A shown copy of template `index` at `position`; nothing without the template.
    void Spawn(int index, engine::Vec3 position) const;
    /// Logs every authored list short of what the steps need; true when nothing was short.
    bool CheckAuthoredData() const;
    /// The running step's sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween NetStep();
    engine::Tween HoseStep();
    engine::Tween ToyStep();
    engine::Tween PraiseStep();
    void AppendHint(engine::Tween& seq);

    engine::Tween stepSequence_;
};

/// Registers the scene "pool" and its authored layout.
void RegisterPoolScene(engine::Engine& engine);
