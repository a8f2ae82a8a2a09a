#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

/// A crooked fridge rack: dragged, it turns about its pivot toward level only, and snaps level
/// below 1.5 degrees or when the finger crosses level.
class FridgeShelf : public CommonControlObject {
public:
    static constexpr float kSnapBelow = 1.5f;
    static constexpr float kRightGlideSeconds = 0.15f;
    static constexpr float kGuideBlinkSeconds = 0.5f;
    /// Where the right-hand rack slides in its pivot once level.
    static constexpr engine::Vec3 kRightPlace{1.74f, -0.21f, 0};

    engine::Vec3 _posOrg{};
    engine::Ref<engine::Object> transformPivot;
    float angleOffset = 0;
    float _angleBest = 0;
    engine::Ref<engine::SpriteRenderer> rendererGuide;
    bool bRight = false;

    /// Its world z angle in -180 .. 180.
    static float Tilt(const engine::Object& rack);
    /// Input on and the guide blinking.
    void Activate() override;
    bool IsLevel() const { return level_; }

protected:
    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

private:
    void Snap();

    engine::Tween guideBlink_;
    bool level_ = false;
};
