#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "framework/hands_guide/hands_guide.h"

namespace Norvu::Module::HandsGuide {

/// A tap: open hand, pressing hand with its point mark, fade out. Looping period 4.05 s.
class HandsGuideTouch : public HandsGuide {
public:
    float afterDelay = 0.3f, spriteChangeDelay = 0.3f, fadeInDuration = 0.3f;
    engine::Sprite basicSpr, holdSpr;
    engine::Ref<engine::Object> handle;
    engine::Ref<engine::SpriteRenderer> pointEffectSRr;
    std::shared_ptr<const engine::AudioClipData> audioClip;
    void StartHandGuide() override;
    void StopHandGuide() override;

protected:
    void OnCreate() override;
    void StartStep() override;

private:
    engine::Routine Loop();
};

/// A press and hold with three growing point marks. Looping period 4.9 s; starts only by enabling.
class HandsGuideHold : public HandsGuide {
public:
    float pointSpriteChangeInterval = 0.1f, afterDelay = 0.3f, fadeInDuration = 0.3f;
    engine::Sprite basicSpr, holdSpr;
    std::vector<engine::Ref<engine::SpriteRenderer>> pointEffectSRrs;
    engine::Ref<engine::Object> handle;
    std::shared_ptr<const engine::AudioClipData> audioClip;

protected:
    void OnCreate() override;
    void OnStart() override;
    void StartStep() override;

private:
    engine::Routine Loop();
    void ShowMarks(bool shown, int upTo = 3);
};

/// A drag from startSpot to endSpot with a trail. Looping period 4.6 s.
class HandsGuideDrag : public HandsGuide {
public:
    float moveDuration = 1, moveStartDelay = 0.3f, spriteChangeDelay = 0.3f, fadeOutDuration = 0.3f;
    engine::Ref<engine::Object> startSpot, endSpot;
    engine::Sprite basicSpr, holdSpr;
    engine::Ref<engine::Object> handle;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    std::shared_ptr<const engine::AudioClipData> audioClip;
    void StartHandGuide() override;
    void StopHandGuide() override;

protected:
    void OnCreate() override;
    void StartStep() override;

private:
    engine::Routine Loop();
    engine::Tween Gesture(bool withSound);
};

/// A drag back and forth between the spots; each leg takes moveDuration + loopInterval.
class HandsGuideDragTwoSide : public HandsGuide {
public:
    float moveDuration = 1, moveStartDelay = 0.3f, spriteChangeDelay = 0.3f;
    engine::Ref<engine::Object> startSpot, endSpot;
    engine::Sprite basicSpr, holdSpr;
    engine::Ref<engine::Object> handle;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    std::shared_ptr<const engine::AudioClipData> audioClip;
    void StartHandGuide() override;
    void StopHandGuide() override;

protected:
    void OnCreate() override;
    void StartStep() override;

private:
    engine::Routine Loop();
};

/// A rub back and forth on an arc of rotateAngle; a forward and backward pass take 8 s.
class HandsGuideCircle : public HandsGuide {
public:
    float radius = 1, rotateDuration = 1, rotateAngle = 60;
    engine::Ref<engine::Object> circle, pivot, handle;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    std::shared_ptr<const engine::AudioClipData> audioClip;
    void StartHandGuide() override;
    void StopHandGuide() override;

protected:
    void OnCreate() override;
    void StartStep() override;
    void StopStep() override;

private:
    engine::Routine Loop();
    void Follow();
};

/// A full circular rub: one clockwise turn per rotateDuration without pause.
class HandsGuideAllSide : public HandsGuide {
public:
    float radius = 1, rotateDuration = 1, rotateAngle = 360;
    engine::Ref<engine::Object> circle, pivot, handle;
    void StartHandGuide() override;
    void StopHandGuide() override;

protected:
    void OnCreate() override;
    void StartStep() override;
    void StopStep() override;

private:
    engine::Tween Turn();
    engine::Tween sequence_;
};

}  // namespace Norvu::Module::HandsGuide
