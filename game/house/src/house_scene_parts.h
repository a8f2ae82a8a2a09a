#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "framework/core/custom_ui_button.h"

// Authoring helpers of the house hub's and the intro's scenes, beside the room hubs' ones.
namespace house_detail {

/// A full-screen black backdrop under `parent`, transparent until a step fades it in.
engine::SpriteRenderer& Backdrop(engine::Scene& scene, engine::Object& parent, int order);
/// A camera canvas over the main camera (so its elements have world positions) with an event system.
engine::Canvas& CameraCanvas(engine::Scene& scene, const std::string& name, int order);
/// A picture button of `size` pixels at `position` from `anchor` of the canvas.
Norvu::Module::Core::CustomUIButton& PictureButton(engine::Object& canvas, const std::string& name,
                                                   const std::string& picture, engine::Vec2 anchor,
                                                   engine::Vec2 position, engine::Vec2 size);

}  // namespace house_detail
