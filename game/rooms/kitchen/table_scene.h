#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "framework/input/user_input.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class Bucket;
class SortingOrderObject;
class TableCloth;
class TableObstacle;
class Tray;

/// The kitchen table activity ("table"): the child carries ten dishes onto the tray, wipes the
/// table with the towel, washes and wrings the towel in the bucket, wipes again until the stain
/// is gone, and every crumb the towel meets is pushed off. Then praise and back to the hub.
class TableScene : public SceneMNG {
public:
    enum class State { TableObject = 0, Cloth1 = 1, Wash = 2, Cloth2 = 3, Finish = 4 };

    static constexpr const char* kSceneName = "table";
    static constexpr const char* kHubScene = "kitchen_contents";
    static constexpr const char* kContentKey = "kitchen_table";
    static constexpr int kSceneIndex = 4;
    static constexpr int kDishes = 10;
    static constexpr engine::Vec3 kHandTarget{4.9f, -4.5f, 0};
    static constexpr engine::Vec3 kWashPlace{4.6f, 0.8f, 0};
    static constexpr float kBucketIn = 4.6f;
    static constexpr float kBucketOut = 9.6f;

    State state = State::TableObject;
    engine::Ref<Tray> tray;
    /// The dishes still on the table; the tray takes each one it receives out.
    std::vector<engine::Ref<engine::Object>> listTransformTableObject;
    /// The lead character's hand; the towel is its child until the hand has brought it in.
    engine::Ref<engine::Object> objectTamiHand;
    engine::Ref<TableCloth> cloth;
    engine::Ref<Bucket> bucket;
    bool _isStainClear = false;
    std::vector<engine::Ref<TableObstacle>> listObstacle;
    /// The dish the running hint has brought to the front.
    engine::Ref<SortingOrderObject> nontouchSorting;
    /// The dishes' inputs: off before the fade-in, the first ten on once the tray is in.
    std::vector<engine::Ref<Norvu::Module::Input::UserInput>> inputs;
    engine::Ref<engine::Object> particlePut;
    engine::Ref<engine::Object> particleFull;

    /// The scene's one controller; searched again once its scene is gone. Null outside "table".
    static TableScene* Instance() { return SceneInstance<TableScene>::Instance(); }

    /// Stores the step, kills the hint and starts the step's sequence; throws out_of_range("st")
    /// for a value outside State.
    void SetState(State st);
    /// Base, then every dish input off.
    void BeforeFade() override;
    /// Base, content-click event, then the dishes step.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// STAGE_FROM = 4, then the base skip.
    void SkipScene(const std::string& scene) override;
    /// Base kill; a dish the hint brought forward goes back to its own order.
    void KillNonTouchSequence() override;
    /// Base, then the step's hint, re-armed at its end; throws out_of_range for a bad state.
    void SetNonTouchSequence() override;

    /// The towel pressed while the hand still brings it in: the carry stops and the towel is
    /// left where it is, so the hand can leave.
    void TakeTowelFromHand();
    /// Every crumb has been pushed off.
    bool AllCrumbsClear() const;
    /// The running step's sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    /// Each second: the finish once the stain and every crumb are clear.
    engine::Routine CCheckClear();
    void SetInputsInactivate();
    engine::Tween DishesStep();
    engine::Tween Cloth1Step();
    engine::Tween WashStep();
    engine::Tween Cloth2Step();
    engine::Tween FinishStep();

    engine::Tween stepSequence_;
};

/// The problems of a built table scene's authored data, each also logged: ten dishes with their
/// inputs listed, enough tray outlines for each kind, crumbs, a towel whose touch starts on and
/// is not among the listed inputs, a stain whose rate starts at 1.
std::vector<std::string> CheckTableScene(TableScene& scene);

/// Registers the scene "table" and its authored layout.
void RegisterTableScene(engine::Engine& engine);
