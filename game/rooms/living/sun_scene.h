#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/cloud_drift.h"
#include "game/core/scene_mng.h"

class SunLight;
class PotSun;
class Butterfly;

/// The flower-pot activity's last scene ("sun"): the sun comes in and the child turns its beam
/// onto each pot until both flowers have bloomed; then a rainbow and butterflies, the praise,
/// and the activity is reported done to the living-room hub.
class SunScene : public SceneMNG {
public:
    static constexpr const char* kSceneName = "sun";
    static constexpr const char* kHubScene = "living_contents";
    static constexpr int kSceneIndex = 0;
    static constexpr int kPotLayer = 8;
    static constexpr float kCloudEndX = -9;
    static constexpr float kCloudStartX = 9.5f;
    static constexpr float kCloudY = 2.2f;

    engine::Ref<engine::SkeletonAnimation> flowerLeft;
    engine::Ref<engine::SkeletonAnimation> flowerRight;
    std::vector<std::string> listDataAsset;
    engine::Ref<engine::Object> objectSun;
    engine::Ref<SunLight> sunLight;
    std::vector<engine::Ref<PotSun>> listPot;
    std::vector<engine::Ref<engine::SkeletonAnimation>> listRainbowAnim;
    std::vector<engine::Ref<Butterfly>> listButterfly;
    std::vector<engine::Ref<engine::Object>> listCloud;
    engine::Ref<engine::Object> particleFull;

    /// The scene's one controller; searched again once its scene is gone. Null outside "sun".
    static SunScene* Instance() { return SceneInstance<SunScene>::Instance(); }

    /// Base, rainbows invisible, clouds drifting, the flowers set one frame later.
    void BeforeFade() override;
    /// Base, then the sun comes in.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// STAGE_FROM = 0, then the base.
    void SkipScene(const std::string& scene) override;
    /// The base; until both have bloomed, the guide sound and a wiggle of the beam.
    void SetNonTouchSequence() override;

    engine::Routine SetFlower();
    void ShowSun();
    /// Called by a pot when it blooms: the ending once both have.
    void CheckBloom();
    engine::Routine CFadeRainbow();
    void EndRainbow();
    void ResetCloud(engine::Object& cloud);
    CloudDrift Clouds() const;
    void TestSet();
    bool AllBloomed() const;
    /// The running sequence of the sun's arrival or the ending (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween FadeBeam(float alpha, float duration);
    void SetRainbowAlpha(float alpha);

    bool ending_ = false;
    engine::Tween stepSequence_;
};
