#pragma once

#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

class SofaScene;

// Building blocks of the sofa's authored layout, shared by its two builder files.
namespace sofa_layout {

inline constexpr std::string_view kFolder = "game01_livingroom/source/02_sofa/";
/// Physics layers: the cotton's hole and the feathers on the sofa.
inline constexpr int kHoleLayer = 8;
inline constexpr int kFeatherLayer = 9;
/// Sorting layers: the scene, the popup over it, effects over both.
inline constexpr int kSceneLayer = 0;
inline constexpr int kPopupLayer = 1;
inline constexpr int kEffectLayer = 2;

/// The picture at kFolder + name, at its own size (or `width` x `height` pixels).
engine::Sprite Picture(engine::Engine& engine, std::string_view name, int width = 0, int height = 0);
/// A child with a sprite renderer showing that picture.
engine::SpriteRenderer& AddPicture(engine::Object& parent, const char* objectName, std::string_view picture,
                                   engine::Vec3 localPosition, int order, int sortingLayer = kSceneLayer);
/// An inactive sparkle burst of `count` particles in `colour`, drawn over everything.
engine::Object& Sparkle(engine::Object& parent, const char* name, engine::Color colour, int count, float radius);

/// The popup with the torn seat, the cotton basket and the needle, wired into the controller.
void BuildPopup(engine::Scene& scene, SofaScene& controller);

}  // namespace sofa_layout
