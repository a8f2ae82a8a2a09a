#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class ToiletFlyKiller;
class ToiletPlunger;
class ToiletCleaner;
class ToiletBrush;
class ToiletLever;
class ToiletSprayMasking;

/// The bathroom's toilet activity ("toilet"): swat ten flies, unclog the drain with the plunger,
/// spray the bowl with foam, scrub it with the brush and pull the flush lever in a close-up;
/// then the water drains with the bubbles, the lead character praises and the hub takes the
/// cleared activity. Every tool reaches the scene through Instance().
class ToiletScene : public SceneMNG {
public:
    /// The step values are stored ids, not the playing order (Fly, Plunge, Cleaner, Brush, Flush, Finish).
    enum class State { Fly = 0, Finish = 1, Plunge = 2, Cleaner = 3, Brush = 4, Flush = 5 };

    static constexpr const char* kSceneName = "toilet";
    static constexpr const char* kHubScene = "bathroom_contents";
    static constexpr const char* kContentKey = "restroom_toilet";
    static constexpr int kSceneIndex = 6;
    static constexpr float kHandDistance = 6;
    static constexpr int kFliesAtStart = 4;
    static constexpr int kFliesInAll = 10;
    static constexpr int kSpraySpots = 5;
    static constexpr int kScrubSpots = 30;
    static constexpr int kBubblePoints = 6;
    static constexpr int kParticleTemplates = 6;
    /// Effect template entries.
    enum Particle { kHitFly = 0, kPlungerStick = 1, kPlungerBoom = 2, kFlush = 4, kFinish = 5 };
    static constexpr float kPopupDim = 0.35f;
    static constexpr engine::Vec3 kArrowStart{0, 1.1f, 0};
    static constexpr float kArrowTop = 2;

    State _state = State::Fly;
    engine::Ref<engine::Object> flyTemplate;
    engine::Ref<engine::Object> tamiHand;
    engine::Ref<InOutObject> tamiInout;
    engine::Ref<ToiletFlyKiller> flyKiller;
    engine::Ref<ToiletPlunger> plunger;
    engine::Ref<ToiletCleaner> cleaner;
    engine::Ref<ToiletBrush> brush;
    engine::Ref<ToiletLever> lever;
    int _countFlyMake = 0;
    int _countFlyKill = 0;
    engine::Ref<engine::Object> popup;
    engine::Ref<engine::SpriteRenderer> popupBG;
    engine::Ref<RenderingObject> waterFront;
    engine::Ref<engine::SkeletonAnimation> animationWater;
    std::vector<engine::Ref<engine::Object>> listBubblePoint;
    std::vector<engine::Ref<engine::SkeletonAnimation>> listBubble;
    engine::Ref<engine::SpriteRenderer> rendererStain;
    engine::Ref<engine::SpriteRenderer> rendererSpray;
    engine::Ref<engine::Object> guideArrow;
    engine::Ref<engine::Object> transformLever;
    std::vector<engine::Ref<engine::Object>> particles;
    /// The authored spray spots and scrub spots, for the data check.
    std::vector<engine::Ref<ToiletSprayMasking>> listSprayMasking;
    std::vector<engine::Ref<engine::Object>> listScrubSpot;

    /// The scene's controller; searched again once its scene is gone. Null outside "toilet".
    static ToiletScene* Instance() { return SceneInstance<ToiletScene>::Instance(); }

    /// The base, four flies placed at once in areas 0 to 3, the swatter off.
    void BeforeFade() override;
    /// The base, the fly step, then the content click.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// STAGE_FROM = 6, then the base.
    void SkipScene(const std::string& scene) override;
    /// The base; in the plunge step the pull arrow is hidden too.
    void KillNonTouchSequence() override;
    /// The base, then the step's hint, re-armed at its end (none in the finish).
    void SetNonTouchSequence() override;

    /// Enters a step and builds its sequence; a value outside State throws std::out_of_range.
    void SetState(State state);
    /// One more fly of `area`: at a random point of it (bInstant) or flying in from its side.
    void MakeFly(int area, bool bInstant);
    /// A fly was hit: a new one for the first six kills, the plunge step at the tenth.
    void FlyDead(int area);
    /// The bubbles go down the drain path (6 points left of x 0, the last 5 otherwise).
    void DownBubble();
    /// The bubbles fade from the next frame over 2 s.
    engine::Routine CFadeBubble();

    /// Logs every authored list short of what the steps need and switches on a tool input that
    /// was placed off; true when nothing was short.
    bool CheckAuthoredData();
    /// Spray spots the cleaner needs before the foam fills: five, or as many as were authored.
    int SpraySpotsNeeded() const { return spraySpotsNeeded_; }
    int ScrubSpotsNeeded() const { return scrubSpotsNeeded_; }
    /// Entry `index` of `particles`, or null when the list has none there.
    engine::Object* ParticleTemplate(int index) const;
    /// The running step's sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween FlyStep();
    engine::Tween PlungeStep();
    engine::Tween CleanerStep();
    engine::Tween BrushStep();
    engine::Tween FlushStep();
    engine::Tween FinishStep();
    engine::Tween HandIn();
    void AppendHint(engine::Tween& hint);

    engine::Tween stepSequence_;
    int spraySpotsNeeded_ = kSpraySpots;
    int scrubSpotsNeeded_ = kScrubSpots;
};

/// Registers the scene "toilet" and its authored layout.
void RegisterToiletScene(engine::Engine& engine);
