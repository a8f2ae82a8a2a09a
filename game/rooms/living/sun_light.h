#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/common_object.h"

class PotSun;

/// The sun's beam: it turns toward the finger around its pivot (never moves), at most 70
/// degrees either side of straight down, and makes the pot it lights bloom while held.
class SunLight : public CommonControlObject {
public:
    static constexpr engine::Vec2 kPivot{0, 3.7f};
    static constexpr float kLimitDegrees = 70;
    static constexpr const char* kShineSound = "living_2_sunshine";

    engine::Vec3 _posisionOrgianl{};
    engine::Vec3 _mousePositionStart{};
    engine::Ref<PotSun> _potSun;
    engine::Ref<engine::SpriteRenderer> rendererSunLight;
    engine::Ref<engine::SkeletonAnimation> animationSun;
    bool _isPlayingEffect = false;

    /// The beam's z rotation in degrees for a finger at world point `finger`.
    static float AngleFor(engine::Vec2 finger);

    void OnEffectFinished() { _isPlayingEffect = false; }
    void SetPressed(bool bPressed) { isPressed = bPressed; }

    void OnCollisionAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

protected:
    void OnFrame() override;

private:
    void PlaySun(const char* animation);
};
