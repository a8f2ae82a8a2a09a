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

class DogInCloth;
class DogInDuster;
class DogInSpider;
class InOutObject;
class SketchBookObject;
class SpiderWeb;

/// Inside the dog house ("dogIn"), first scene of the dog-house activity: the child tears the
/// spider webs down with the duster, then wipes the dirty wall with the towel while the
/// spiders climb away; a short celebration, then "dogOut".
class DogInScene : public SceneMNG {
public:
    static constexpr const char* kSceneName = "dogIn";
    static constexpr const char* kNextScene = "dogOut";
    static constexpr const char* kHubScene = "garden_contents";
    static constexpr const char* kContentName = "yard_doghouse";
    /// Web stage events that end the web step.
    static constexpr int kStageEvents = 20;

    engine::Ref<DogInDuster> duster;
    engine::Ref<DogInCloth> cloth;
    engine::Ref<InOutObject> tamiHand;
    std::vector<engine::Ref<DogInSpider>> listSpider;
    /// Holds every web; hidden until the screen has opened.
    engine::Ref<engine::Object> web;
    /// The webs under `web`, for the checks and the end of the web step.
    std::vector<engine::Ref<SpiderWeb>> listWeb;
    /// The dirty wall the towel wipes.
    engine::Ref<SketchBookObject> wall;
    /// 0 the burst at a web's stage change, 1 the finishing burst.
    std::vector<engine::Ref<engine::Object>> particles;

    /// The scene's one controller; searched again once its scene is gone. Null outside "dogIn".
    static DogInScene* Instance() { return SceneInstance<DogInScene>::Instance(); }

    /// Base, then the duster's input off.
    void BeforeFade() override;
    /// Base, the webs shown, the web step, the content click.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// Base, then in steps 1 and 2 the tool's guide sound and pulse, re-armed at its end.
    void SetNonTouchSequence() override;
    /// 1 webs, 2 wall (only from step 1), 3 finish (only from step 2); others only stored.
    void SetStep(int step) override;

    /// True when no web is left to pull.
    bool AllWebsGone() const;
    /// The running step's sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween WebStep();
    engine::Tween WallStep();
    engine::Tween FinishStep();

    engine::Tween stepSequence_;
};

/// The problems of a built "dogIn" scene's authored data, each also logged: webs with at least
/// four stage pictures each and enough pulls between them for the stage events, the spiders'
/// classes and threads, the wall surface, the tools, two particle templates.
std::vector<std::string> CheckDogInScene(DogInScene& scene);

/// Registers the scene "dogIn" and its authored layout.
void RegisterDogInScene(engine::Engine& engine);
