#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class BedDirtCover;
class BedDirtDuster;

/// The bed activity's second scene ("bed_dirt"): a duvet on the line under drifting clouds with
/// ten dust spots; each beat that lands while it hangs still makes it wave, and the beater's
/// dust collider knocks each spot off in two dust-offs. Steps: 1 beating, 2 end.
class BedDirtScene : public SceneMNG {
public:
    static constexpr const char* kSceneName = "bed_dirt";
    static constexpr const char* kNextScene = "bed_cover";
    static constexpr const char* kHubScene = "bed_contents";

    engine::Ref<BedDirtDuster> duster;
    engine::Ref<InOutObject> tamiHand;
    engine::Ref<BedDirtCover> cover;
    std::vector<engine::Ref<engine::Object>> listCloud;
    /// 0 the puff of a beat, 1 the scene's end.
    std::vector<engine::Ref<engine::Object>> particles;

    static BedDirtScene* Instance() { return SceneInstance<BedDirtScene>::Instance(); }

    /// Base, the clouds set drifting, the beater off.
    void BeforeFade() override;
    /// Base, then step 1.
    void AfterFade() override;
    void OnBackButtonPressed(const std::string& scene) override;
    /// In step 1 the beater pulses after the wait, re-armed.
    void SetNonTouchSequence() override;
    void SetStep(int step) override;
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween stepSequence_;
};

/// The duvet: it waves when a beat lands while it hangs still, and its ten spots fade in two
/// dust-offs each, one dust-off at a time for the whole duvet.
class BedDirtCover : public engine::Component {
public:
    static constexpr int kSpots = 10;
    static constexpr float kDustOffGap = 0.05f;
    static constexpr float kFadeSeconds = 1;

    engine::Ref<RenderingObject> _rendering;
    std::array<int, kSpots> listCountHit{};
    bool _doingDustOff = false;

    /// False during a wave; else "wave_0" + (nPosition % 3 + 1), then "idle" again.
    bool HitCover(int nPosition);
    /// One dust-off of the spot, dropped while another runs.
    engine::Routine CDustOff(int index);
    /// Outside step 2: every spot dusted off twice.
    bool IsDone() const;

protected:
    void OnStart() override;

private:
    engine::Tween wave_;
};

/// A hit zone of the duvet.
class BedDirtCoverInner : public engine::Component {
public:
    engine::Ref<BedDirtCover> cover;
    int nPosition = 0;
    bool HitCover() { return cover && cover->HitCover(nPosition); }
};

/// A dust spot's collider.
class BedDirtDust : public engine::Component {
public:
    int index = 0;
    void DustOff();
};

/// The carpet beater: "hit" and a dust puff for each beat that starts a wave.
class BedDirtDuster : public CommonControlObject {
public:
    static constexpr float kPuffGap = 0.3f;

    engine::Ref<InOutObject> _inOut;
    engine::Ref<RenderingObject> _rendering;
    bool _isFirst = true;
    bool _dustMaking = false;

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    engine::Tween MoveIn();
    engine::Tween MoveOut();
    /// The beat: "hit", the sound (one copy), a puff, then "idle".
    void HitCover();
    engine::Routine MakeDust();

private:
    engine::Tween idleAgain_;
};

/// An inner collider of the beater: touching a hit zone while held beats (every contact step
/// and every 0.1 s); touching a spot with its dust collider dusts it off.
class BedDusterInner : public engine::Component {
public:
    static constexpr float kCheckSeconds = 0.1f;

    engine::Ref<BedDirtDuster> duster;
    engine::Ref<CollisionObject> collisionCover;
    engine::Ref<CollisionObject> collisionDust;

    void HitCover();
    void DustOver();

protected:
    void OnStart() override;

private:
    engine::Routine CCheckCollision();
};

/// What the steps rely on: the duvet's "idle", three waves and ten "dirt_" slots, ten spots with
/// indices 0..9 each once, two particle templates and the beater's "hit" and "idle".
std::vector<std::string> CheckBedDirtScene(BedDirtScene& scene);

/// Registers "bed_dirt" and its authored layout.
void RegisterBedDirtScene(engine::Engine& engine);
