#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/common_object.h"

/// The sterilizer's start button: taken once the door is shut, and only once; it stays pushed
/// in while the machine runs.
class BtnSterilizer : public CommonControlObject {
public:
    /// 0 idle, 1 pressed.
    std::vector<engine::Sprite> listSprite;
    engine::Ref<engine::SpriteRenderer> _renderer;
    bool _isPressed = false;

    void StartAdditional() override;
    void OnPressedAdditional() override;
    /// The run is over: the idle picture again.
    void FinishMoving();

private:
    void ShowSprite(size_t index);
};
