#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/input/user_input.h"

class SceneMNG;

// Building blocks of the pot and sun scenes' authored layouts.
namespace pot_layout {

/// The main camera over the 12.8 x 7.2 safe area, fitted to the screen.
void MainCamera(engine::Scene& scene);
/// The picture at `path` with the given pivot ((0.5, 0) = bottom centre).
engine::Sprite Picture(engine::Engine& engine, const std::string& path, engine::Vec2 pivot = {0.5f, 0.5f});
/// An object drawing the picture; a child of `parent` (local position) or of the scene.
engine::Object& SpriteObject(engine::Scene& scene, engine::Object* parent, const std::string& name,
                             const std::string& path, engine::Vec3 position, int order,
                             engine::Vec2 pivot = {0.5f, 0.5f});
/// An object with a skeleton of the data file, drawn with `order`.
engine::SkeletonAnimation& SkeletonObject(engine::Scene& scene, engine::Object* parent, const std::string& name,
                                          const std::string& dataPath, engine::Vec3 position, int order);
/// A box collider and a UserInput that presses and drags.
Norvu::Module::Input::UserInput& Touchable(engine::Object& object, engine::Vec2 size, engine::Vec2 offset = {0, 0});
/// A UserInput that presses and drags, touched inside `area` (a collider of the object).
Norvu::Module::Input::UserInput& TouchableBy(engine::Object& object, engine::Collider2D& area,
                                             Norvu::Module::Input::EColliderType type);
/// A kinematic body, so the object's colliders report contacts with static ones.
void Kinematic(engine::Object& object);
/// A static box on `layer`.
void StaticBox(engine::Object& object, int layer, engine::Vec2 size, engine::Vec2 offset = {0, 0});
/// An inactive effect object: `burst` particles at once and `rate` per second while looping.
engine::ParticleSystem& Effect(engine::Scene& scene, engine::Object* parent, const std::string& name,
                               engine::Vec3 position, engine::Color color, float rate, int burst, bool looping);
/// The back button (top left) and the skip button (top right) of an activity scene.
void BackAndSkip(engine::Scene& scene, SceneMNG& controller, const std::string& backScene,
                 const std::string& skipScene);

}  // namespace pot_layout
