#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class ClosetDust;
class ClosetDuster;
class ClosetHanger;
class ClosetStickerbar;
class InOutObject;

/// The closet ("closet"), last scene of the closet activity: the child dusts ten dust patches
/// off with the feather duster, then hangs every item of the sliding bar on a free place of its
/// kind (clothes on the hangers, the rest on the shelf); praise, and back to the bedroom hub.
class ClosetScene : public SceneMNG {
public:
    static constexpr const char* kSceneName = "closet";
    static constexpr const char* kHubScene = "bed_contents";
    static constexpr int kSceneIndex = 11;
    static constexpr int kDust = 10;
    static constexpr int kPlaces = 8;
    /// Places before this take clothes.
    static constexpr int kClothPlaces = 5;
    /// Two copies of each of the eight kinds.
    static constexpr int kTrayEntries = 16;

    engine::Ref<ClosetDuster> duster;
    /// The dust patches as authored, for the build-time check.
    std::vector<engine::Ref<ClosetDust>> listDust;
    engine::Ref<InOutObject> tamiHand;
    engine::Ref<ClosetStickerbar> stickerbar;
    std::vector<engine::Ref<ClosetHanger>> listHanger;
    /// One per place, in the same order; blinks on a free place of the held item's kind.
    std::vector<engine::Ref<engine::Object>> listGuide;
    /// 0 the sparkle on a placed item, 1 the finish effect.
    std::vector<engine::Ref<engine::Object>> particles;

    /// The scene's one controller; searched again once its scene is gone. Null outside "closet".
    static ClosetScene* Instance() { return SceneInstance<ClosetScene>::Instance(); }

    /// Base, the dusting step, then the bar's items numbered and laid out.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// STAGE_FROM = 11, then the base skip.
    void SkipScene(const std::string& scene) override;
    /// Base kill, and in the hanging step the bar's pulse too.
    void KillNonTouchSequence() override;
    /// Base, then the step's hint (the duster's pulse, or the bar's), re-armed at its end.
    void SetNonTouchSequence() override;
    /// 1 dusting, 2 hanging (only from step 1), 3 finish; other values only stored.
    void SetStep(int step) override;

    /// Guide i blinks for every free place i of the kind: clothes (true) or the other items.
    void ShowGuide(bool clothes);
    /// Every guide off.
    void HideGuide();
    /// Each place sways or jumps after `hangerLast` took an item.
    void ShakeAll(ClosetHanger& hangerLast);
    /// The running step's sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween DustingStep();
    engine::Tween HangingStep();
    engine::Tween FinishStep();

    engine::Tween stepSequence_;
};

/// The problems of a built closet scene's authored data, each also logged: ten dust patches,
/// the duster's touch on, sixteen bar entries, eight guides and eight places, 0 to 4 taking
/// clothes and their colliders off.
std::vector<std::string> CheckClosetScene(ClosetScene& scene);

/// Registers the scene "closet" and its authored layout.
void RegisterClosetScene(engine::Engine& engine);
