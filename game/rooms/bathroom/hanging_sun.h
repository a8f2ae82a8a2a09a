#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"

/// The sun that crosses the sky at the end: its swinging light dries the hung clothes, and after
/// its sixth contact, or at the end of its crossing, it leaves and the scene praises.
class HangingSun : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr engine::Vec2 kInPlace{4.5f, 2.45f};
    static constexpr engine::Vec2 kOutPlace{-8.6f, 5};
    static constexpr float kCrossSeconds = 15;
    static constexpr float kEntrySeconds = 2;
    static constexpr float kLeaveSeconds = 2;
    static constexpr int kContactsToLeave = 6;
    static constexpr float kLeaveDelay = 1;
    static constexpr const char* kSound = "bathroom_4_sun";

    engine::Ref<engine::SkeletonAnimation> _animation;
    engine::Ref<engine::SpriteRenderer> rendererSunLight;
    engine::Ref<engine::Collider2D> _collider2D;
    engine::Ref<engine::Object> trPivot;
    std::function<void()> _actionDone;
    int _count = 0;

    /// To (4.5, 2.45) in 2 s.
    engine::Tween MoveIn();
    /// The light fades in; then the collider goes on and the light swings for good.
    void SetLight();
    /// The slow crossing; `actionDone` runs when the sun starts to leave.
    void MoveOut(std::function<void()> actionDone);
    /// Whether it has started to leave.
    bool IsLeaving() const { return leaving_; }

    void OnTriggerEnter(const engine::Contact2D& contact) override { OnContactEnter(contact); }
    void OnContactEnter(const engine::Contact2D& contact) override;

protected:
    void OnStart() override;

private:
    /// The leaving, 1 s later on unscaled time; once.
    void ScheduleLeave();
    void Leave();

    engine::Tween crossing_;
    engine::Tween swing_;
    bool leaveCalled_ = false;
    bool leaving_ = false;
};
