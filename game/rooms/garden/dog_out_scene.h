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

class DogOutBowl;
class DogOutHammer;
class DogOutPopup;
class DogOutSticker;
class DogOutStickerBar;
class InOutObject;
class RenderingObject;

/// Outside the dog house ("dogOut"), last scene of the dog-house activity: in a close-up of the
/// roof the child hammers a loose board's two nails in, then drags a food from the bar onto
/// the dog's bowl; the dog eats, and the garden hub takes the clean dog house.
class DogOutScene : public SceneMNG {
public:
    static constexpr const char* kSceneName = "dogOut";
    static constexpr const char* kHubScene = "garden_contents";
    static constexpr int kSceneIndex = 16;
    /// Blows that drive both nails in.
    static constexpr int kBlows = 6;
    static constexpr float kCloudY = 3.5f;

    engine::Ref<DogOutPopup> popup;
    engine::Ref<DogOutHammer> hammer;
    engine::Ref<InOutObject> tamiHand;
    engine::Ref<RenderingObject> renderingDogHouse, renderingDog;
    engine::Ref<DogOutStickerBar> stickerBar;
    std::vector<engine::Ref<DogOutSticker>> listSticker;
    std::vector<engine::Ref<engine::Object>> listCloud;
    engine::Ref<DogOutBowl> bowl;
    /// 0 the burst of a hammer blow, 1 the finishing burst.
    std::vector<engine::Ref<engine::Object>> particles;

    /// The scene's one controller; searched again once its scene is gone. Null outside "dogOut".
    static DogOutScene* Instance() { return SceneInstance<DogOutScene>::Instance(); }

    /// Base, then the clouds set off.
    void BeforeFade() override;
    /// Base, then the nail step.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// STAGE_FROM = 16, then the base skip.
    void SkipScene(const std::string& scene) override;
    /// Base, then in steps 1 and 2 the guide sound and the hammer's pulse or the foods' bounce.
    void SetNonTouchSequence() override;
    /// 1 nails, 2 food (only from step 1), 3 eating (only from step 2); others only stored.
    void SetStep(int step) override;

    /// The running step's sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween NailStep();
    engine::Tween FoodStep();
    engine::Tween EatStep();

    engine::Tween stepSequence_;
};

/// The problems of a built "dogOut" scene's authored data, each also logged: the popup's two
/// nails with colliders, the hammer and its head, foods whose names the bowl has skins for,
/// the bar's foods in listSticker, the skeletons, two particle templates.
std::vector<std::string> CheckDogOutScene(DogOutScene& scene);

/// Registers the scene "dogOut" and its authored layout.
void RegisterDogOutScene(engine::Engine& engine);
