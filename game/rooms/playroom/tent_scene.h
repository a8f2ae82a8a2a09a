#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class InOutObject;
class TentPopup;
class TentRope;

/// The tent scene ("tent"), last scene of the playroom's tent activity: the rug chosen before
/// lies under the tent; the child ties the tent with the rope, then zips the door's left and
/// right flap in a zoomed popup; back to the playroom hub, which keeps the rug. Steps: 1 rope,
/// 2 left flap, 3 right flap, 4 finish.
class TentScene : public SceneMNG {
public:
    static constexpr const char* kSceneName = "tent";
    static constexpr const char* kHubScene = "kids_contents";
    static constexpr int kSceneIndex = 13;
    static constexpr float kGuideBlinkSeconds = 0.5f;
    /// Where the arrow hint starts for the left and the right flap, in the popup.
    static constexpr engine::Vec3 kArrowLeft{-0.26f, -0.6f, 0};
    static constexpr engine::Vec3 kArrowRight{0.06f, -0.6f, 0};

    engine::Ref<TentRope> rope;
    engine::Ref<InOutObject> tamiHand;
    /// The outline on the tent where the rope goes.
    engine::Ref<engine::SpriteRenderer> guide;
    engine::Ref<engine::SkeletonAnimation> animationTent;
    engine::Ref<TentPopup> popup;
    engine::Ref<engine::Object> arrow;
    engine::Ref<engine::SpriteRenderer> rendererRug;
    /// The rugs by number.
    std::vector<engine::Sprite> listSpriteRug;
    /// 0 rope tied, 1 flap zipped, 2 finish.
    std::vector<engine::Ref<engine::Object>> particles;

    /// The scene's one controller; null outside "tent".
    static TentScene* Instance() { return SceneInstance<TentScene>::Instance(); }

    /// Base, the popup hidden, the chosen rug (the first when the saved number names none).
    void BeforeFade() override;
    /// Base, then step 1.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// Base, and in the flap steps the arrow hidden.
    void KillNonTouchSequence() override;
    /// Base, then the step's hint (the rope's pulse, or the arrow along the flap), re-armed.
    void SetNonTouchSequence() override;
    /// 1 rope, 2 left flap, 3 right flap, 4 finish (no play-time event).
    void SetStep(int step) override;

    /// The outline shows and blinks until HideGuide.
    void ShowGuide();
    void HideGuide();
    /// The running step's sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween ArrowHint(engine::Vec3 from, float toX);
    engine::Tween stepSequence_;
};

/// The problems of a built tent scene's authored data, each also logged with the list it names:
/// one rug picture per rug, three effect templates, the popup with its two flap areas (left
/// first) on a door skeleton with "idle" and "fold", the tent's animations, rope, guide, arrow.
std::vector<std::string> CheckTentScene(TentScene& scene);

/// Registers "tent" and its authored layout.
void RegisterTentScene(engine::Engine& engine);
