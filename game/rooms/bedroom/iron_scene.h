#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class IronCloth;
class IronObject;

/// The ironing board ("iron"), first scene of the closet activity: the child irons three
/// clothes one after another; each smooth cloth fades its last wrinkles, sparkles and makes
/// way for the next; after the third the iron leaves and the closet scene follows.
class IronScene : public SceneMNG {
public:
    static constexpr const char* kSceneName = "iron";
    static constexpr const char* kNextScene = "closet";
    static constexpr const char* kHubScene = "bed_contents";
    static constexpr const char* kContentKey = "bedroom_closet";
    /// Clothes ironed; later entries of listCloth are never used.
    static constexpr int kClothes = 3;

    /// In ironing order; the first is on the board when the scene starts.
    std::vector<engine::Ref<IronCloth>> listCloth;
    engine::Ref<IronObject> iron;
    int countDone = 0;
    /// 0 the sparkle on a finished cloth, 1 the finish effect.
    std::vector<engine::Ref<engine::Object>> particles;

    /// The scene's one controller; searched again once its scene is gone. Null outside "iron".
    static IronScene* Instance() { return SceneInstance<IronScene>::Instance(); }

    /// Base, the ironing step, then the content-click event.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// Base, then in step 1 the iron's guide sound and pulse, re-armed at its end.
    void SetNonTouchSequence() override;
    /// 1 ironing, 2 finish (the iron leaves, then the closet loads); other values only stored.
    void SetStep(int step) override;
    /// A finished cloth's sparkle has played: the next cloth slides in, or the finish.
    void ChangeCloth();
    /// The running step's or cloth change's sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween IroningStep();
    engine::Tween FinishStep();

    engine::Tween stepSequence_;
};

/// The problems of a built ironing scene's authored data, each also logged: at least three
/// clothes, each with its layer's origin where it lies once slid in, and the iron's touch off.
std::vector<std::string> CheckIronScene(IronScene& scene);

/// Registers the scene "iron" and its authored layout.
void RegisterIronScene(engine::Engine& engine);
