#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "framework/input/user_input.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class FridgeBin;
class FridgeCleanser;
class FridgeCloth;
class FridgeFood;
class FridgeFoodGuide;
class FridgeObject;
class FridgeShelf;
class FridgeStickerbar;

/// The fridge ("fridge"), the kitchen's third activity: the rotten foods go into the bin, the
/// cleanser wets the cloth, the cloth wipes the stains, the crooked racks are turned level and
/// fresh foods from the tray stock the shelves; then praise and the kitchen hub.
class FridgeScene : public SceneMNG {
public:
    enum class State { FridgeObject = 0, Cleanser = 1, Stain = 2, Shelf = 3, StockFood = 4, Finish = 5 };

    static constexpr const char* kSceneName = "fridge";
    static constexpr const char* kHubScene = "kitchen_contents";
    static constexpr const char* kContentClick = "kitchen_refrigerator";
    static constexpr int kSceneIndex = 5;
    static constexpr int kRottenFoods = 8;
    static constexpr int kParticles = 3;
    static constexpr float kInOutDistance = 5;
    static constexpr float kClothAwayX = 10;
    static constexpr float kTrayInset = 1.2f;
    static constexpr float kPraiseSeconds = 3.5f;
    /// Racks are drawn over the stocked foods.
    static constexpr int kShelfFrontOrder = 7;

    State _state = State::FridgeObject;
    bool _trashBinShow = false;
    engine::Ref<engine::Object> transformTrashBin;
    engine::Ref<engine::Object> tamiHand;
    engine::Ref<FridgeCloth> cloth;
    engine::Ref<FridgeCleanser> cleanser;
    /// The racks still crooked.
    std::vector<engine::Ref<FridgeShelf>> listShelf;
    std::vector<engine::Ref<engine::SpriteRenderer>> listShelfSprite;
    engine::Ref<FridgeStickerbar> stickerbar;
    std::vector<engine::Ref<FridgeFoodGuide>> listFoodGuide;
    /// The rotten foods still in the fridge.
    std::vector<engine::Ref<FridgeObject>> listRottenFood;
    /// The foods stocked so far, in placing order.
    std::vector<engine::Ref<FridgeFood>> listFoodSet;
    engine::Ref<FridgeObject> _trNontouch;
    /// Switched off at the start; the first eight are the rotten foods'.
    std::vector<engine::Ref<Norvu::Module::Input::UserInput>> inputs;
    /// 0 the bin's sparkle, 1 a placing sparkle, 2 the finish (an object of the scene).
    std::vector<engine::Ref<engine::Object>> particles;

    /// The scene's one controller; searched again once its scene is gone. Null outside "fridge".
    static FridgeScene* Instance() { return SceneInstance<FridgeScene>::Instance(); }

    /// Base, then every entry of `inputs` off.
    void BeforeFade() override;
    /// Base, the flies, the first step and the content click.
    void AfterFade() override;
    /// Enters a step; outside 0..5 throws std::out_of_range("state").
    void SetState(State state);
    /// The bin up or down with its sound; an empty sequence when it already is.
    engine::Tween InOutTrashBin(bool bIn);
    /// The cloth and the guide hand up or down together, with their sound.
    engine::Tween InOutCloth(bool bIn);
    /// The stocking step once no rack is left crooked.
    void CheckShelfDone();
    void ShowFoodGuide(int index);
    void HideFoodGuide();
    /// Appends the food; every stocked food plays "release".
    void AddFoodSet(FridgeFood& food);
    /// Over a guide at release: the guide's TryPut, and the placing's sound, sparkle and order.
    bool TryPutFood(FridgeFood& food, engine::Object& guide);
    /// A copy of particle template `index` at `position`, removed after a while; none: nothing.
    void PutParticle(size_t index, engine::Vec3 position);

    void SetNonTouchSequence() override;
    /// The base; a pulsed food that went into the bin keeps its bin size.
    void KillNonTouchSequence() override;
    /// STAGE_FROM = 5, then the base.
    void SkipScene(const std::string& scene) override;
    /// The play time, then the base.
    void OnBackButtonPressed(const std::string& scene) override;

    /// The running step sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    void AppendHint();
    engine::Tween stepSequence_;
};

/// The authored lists the scene's steps count on, one line each that falls short; empty when
/// every count holds. Inputs that must start on are switched on.
std::vector<std::string> CheckFridgeScene(FridgeScene& scene, FridgeBin* bin);

/// Registers the scene "fridge" and its authored layout.
void RegisterFridgeScene(engine::Engine& engine);
