#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class BedCoverObject;
class BedCoverEdge;

/// The bed activity's last scene ("bed_cover", index 10): the child drags the folded cover onto
/// the bed, it spreads, and each of its four corners is pulled outward until it lies flat; then
/// praise and back to the bedroom hub with the bed cleared. Steps: 1 lay, 2 corners, 3 finish.
class BedCoverScene : public SceneMNG {
public:
    static constexpr const char* kSceneName = "bed_cover";
    static constexpr const char* kHubScene = "bed_contents";
    static constexpr int kSceneIndex = 10;
    /// The folded cover rests this far above where it is built.
    static constexpr float kCoverRise = 6;

    engine::Ref<BedCoverObject> cover;
    engine::Ref<InOutObject> tamiHand;
    engine::Ref<engine::Object> parentCover;
    /// Top-left, top-right, bottom-left, bottom-right.
    std::vector<engine::Ref<BedCoverEdge>> listEdge;
    engine::Ref<engine::SpriteRenderer> spriteGuide;
    engine::Ref<BedCoverEdge> edgeNontouch;
    /// 0 a finished corner, 1 the finish.
    std::vector<engine::Ref<engine::Object>> particles;

    static BedCoverScene* Instance() { return SceneInstance<BedCoverScene>::Instance(); }

    /// Base, then every corner numbered by its place and initialised.
    void BeforeFade() override;
    void AfterFade() override;
    void OnBackButtonPressed(const std::string& scene) override;
    /// STAGE_FROM = 10, then the base skip.
    void SkipScene(const std::string& scene) override;
    /// Step 1: the folded cover pulses; step 2: a random corner not done tugs; re-armed.
    void SetNonTouchSequence() override;
    void SetStep(int step) override;
    /// In step 2 with every corner done: step 3.
    void CheckDone();
    /// The outline on the bed blinks until HideGuide.
    void ShowGuide();
    void HideGuide();
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween stepSequence_;
    engine::Tween guideBlink_;
};

/// The folded cover: dropped over the bed it spreads (step 2), elsewhere it flies back.
class BedCoverObject : public CommonControlObject {
public:
    engine::Ref<InOutObject> _inOut;
    engine::Tween _seqTamiHand;
    engine::Vec3 _posOrg{};

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    /// The appear sound, then the slide in (0.5 s).
    engine::Tween MoveIn();
};

/// A corner of the spread cover: it never moves, its "stretch" follows the outward part of the
/// drag; past rate 0.87 it is done, let go early it springs back and is inactive until then.
class BedCoverEdge : public CommonControlObject {
public:
    static constexpr float kFullPull = 3;
    static constexpr float kHalfRate = 0.29f;
    static constexpr float kDoneRate = 0.87f;

    engine::Ref<RenderingObject> _rendering;
    int index = 0;
    engine::Vec3 _posOrg{};
    engine::Vec3 _posPress{};
    bool isDone = false;

    void Init() override;
    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

    /// The outward part of a pull `d` for this corner, as a rate of the full pull.
    float PullRate(engine::Vec3 d) const;
    /// The hint: its sound and "not".
    void PlayNonTouch();
    /// Active again.
    void RewindDone();

private:
    /// A drag has posed "stretch" since the press.
    bool _pulled = false;
};

/// What the steps rely on: four corners in order (top-left, top-right, bottom-left,
/// bottom-right, by where they stand), their "stretch" and "not", the folded cover's slide
/// ending kCoverRise above its start, two particle templates. Logs each shortfall.
std::vector<std::string> CheckBedCoverScene(BedCoverScene& scene);

/// Registers "bed_cover" and its authored layout.
void RegisterBedCoverScene(engine::Engine& engine);
