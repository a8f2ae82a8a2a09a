#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class InOutObject;
class MakeupCleaner;
class MakeupCloth;
class MakeupObject;
class MakeupPosition;

/// The bedroom's dressing table ("makeup"): the child sprays foam over the dirty mirror,
/// wipes it clean with the towel, then puts the cosmetics into their holders. Then praise and
/// back to the hub.
class MakeupScene : public SceneMNG {
public:
    static constexpr const char* kSceneName = "makeup";
    static constexpr const char* kHubScene = "bed_contents";
    static constexpr const char* kContentKey = "bedroom_dressingtable";
    static constexpr int kSceneIndex = 9;
    static constexpr int kParticles = 6;
    static constexpr float kTableCameraY = -2.4f;
    enum Step { None = 0, Foam = 1, Wipe = 2, PutAway = 3, Finish = 4 };

    engine::Ref<MakeupCleaner> cleaner;
    engine::Ref<InOutObject> tamiHand;
    engine::Ref<MakeupCloth> cloth;
    engine::Ref<engine::SpriteRenderer> doodle;
    engine::Ref<engine::SkeletonAnimation> animMirror;
    /// Element i is the holder of cosmetic type i.
    std::vector<engine::Ref<MakeupPosition>> listPosition;
    /// The cosmetics not yet put away.
    std::vector<engine::Ref<MakeupObject>> listObjectLeft;
    engine::Ref<MakeupObject> objNonTouch;
    /// 0 the mirror sparkle, 1 to 4 the holders' puts, 5 the finish.
    std::vector<engine::Ref<engine::Object>> particles;
    engine::Ref<engine::Object> mainCamera;

    /// The scene's one controller; null outside "makeup".
    static MakeupScene* Instance() { return SceneInstance<MakeupScene>::Instance(); }

    /// Base, content click after the first step has started.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// STAGE_FROM = 9, then the base skip.
    void SkipScene(const std::string& scene) override;
    /// Base; in the put-away step the pulsed cosmetic's pulse ends too.
    void KillNonTouchSequence() override;
    /// Base, then the step's hint, re-armed at its end.
    void SetNonTouchSequence() override;
    /// Base, then the step's sequence (1 to 4; other values only the base).
    void SetStep(int step) override;

    /// The holder of `type` pulses without end; an unknown type: nothing.
    void SetScaleLoop(int type);
    /// Every holder's pulse stops at scale 1.
    void KillScaleLoop();
    /// In the put-away step, the finish once every holder is full.
    void CheckDone();
    /// A copy of template `index` shown at `position`; an empty object when there is none.
    engine::Object* CreateParticle(int index, engine::Vec3 position);

    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween FoamStep();
    engine::Tween WipeStep();
    engine::Tween PutAwayStep();
    engine::Tween FinishStep();

    engine::Tween stepSequence_;
};

/// The problems of a built dressing-table scene's data, each also logged: six particle
/// templates, a holder per type at its index, as many slots as items of each type, the spray's
/// and towel's inputs on, the mirror's start count equal to its picture's.
std::vector<std::string> CheckMakeupScene(MakeupScene& scene);

/// Registers the scene "makeup" and its authored layout.
void RegisterMakeupScene(engine::Engine& engine);
