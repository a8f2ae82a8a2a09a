#pragma once

#include <string>
#include <string_view>

#include "engine/assets/resources.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/input/user_input.h"

// Building blocks of every activity scene's authored layout and of its steps: the main camera,
// pictures, skeletons, touchable tools, effects and the celebration of a step or a scene done. The corner
// buttons are in activity_buttons.h, the guide hand in guide_hand.h.
namespace activity_kit {

/// Sorting layers: the scene, a popup over it, effects over both, the guide hand and the
/// corner buttons over everything.
inline constexpr int kSceneLayer = 0;
inline constexpr int kPopupLayer = 1;
inline constexpr int kEffectLayer = 2;
inline constexpr int kHandLayer = 3;
inline constexpr int kButtonLayer = 4;

/// The main camera over the 12.8 x 7.2 safe area at `position`, fitted to the screen.
engine::Object& MainCamera(engine::Scene& scene, engine::Vec3 position = {0, 0, -10},
                           engine::Color background = {0.98f, 0.95f, 0.88f, 1});
/// The picture at `path` (at its own size, or `size` pixels) with the given pivot ((0.5, 0) is
/// the bottom centre); the path's stand-in when it is not on disk.
engine::Sprite Picture(engine::Engine& engine, const std::string& path, engine::Vec2 pivot = {0.5f, 0.5f},
                       engine::PictureSize size = {});
/// An object drawing the picture; a child of `parent` (local position) or of the scene.
engine::Object& SpriteObject(engine::Scene& scene, engine::Object* parent, const std::string& name,
                             const std::string& path, engine::Vec3 position, int order,
                             engine::Vec2 pivot = {0.5f, 0.5f});
/// An object with a skeleton of the data file, drawn with `order`.
engine::SkeletonAnimation& SkeletonObject(engine::Scene& scene, engine::Object* parent,
                                          const std::string& name, const std::string& dataPath,
                                          engine::Vec3 position, int order);
/// A box collider and a UserInput that presses (and drags, with `drag`).
Norvu::Module::Input::UserInput& Touchable(engine::Object& object, engine::Vec2 size,
                                           engine::Vec2 offset = {0, 0}, bool drag = true);
/// A UserInput that presses and drags, touched inside `area` (a collider of the object).
Norvu::Module::Input::UserInput& TouchableBy(engine::Object& object, engine::Collider2D& area,
                                             Norvu::Module::Input::EColliderType type);
/// Where a finger presses `tool` (the centre of its touch collider, else its origin) once the
/// tool stands at `place`.
engine::Vec2 GrabPointAt(engine::Object& tool, engine::Vec3 place);
/// A kinematic body, so the object's colliders report contacts with static ones.
void Kinematic(engine::Object& object);
/// A static box on `layer`.
void StaticBox(engine::Object& object, int layer, engine::Vec2 size, engine::Vec2 offset = {0, 0});

/// A guide hand (GuideHand) drawing `picture` over the scene, its fingertip at `fingertip` from
/// the picture's centre; it waits out of view until a step aims it.
engine::Object& GuideHandObject(engine::Scene& scene, const std::string& name, const std::string& picture,
                                engine::Vec2 fingertip);

/// An inactive effect object, drawn over the scene: `burst` particles at once when shown and
/// `rate` per second while it plays, rising from a base `radius` wide and fading as they go.
engine::ParticleSystem& Effect(engine::Scene& scene, engine::Object* parent, const std::string& name,
                               engine::Vec3 position, engine::Color color, float rate, int burst,
                               bool looping, float radius = 0.3f);
/// Shows an authored effect object (it plays on activation); none: nothing.
void Show(const engine::Ref<engine::Object>& effect);
/// A shown copy of an effect template at `position`; none without a template.
engine::Object* CopyAt(const engine::Ref<engine::Object>& templ, engine::Vec3 position);
/// Rate 0 alone would leave a looping effect's bursts going: the system stops emitting
/// altogether and its live particles play out. None: nothing.
void StopEmitting(const engine::Ref<engine::ParticleSystem>& system);
/// The system's emission rate; none: nothing.
void SetRate(const engine::Ref<engine::ParticleSystem>& system, float rate);

/// The praise of a finished scene: its narration row (none when empty), the row sound of its
/// effect and the effect shown.
void Celebrate(std::string_view narration, std::string_view effectSound,
               const engine::Ref<engine::Object>& effect);
/// The end of an activity's last scene: the play-time event, STAGE_FROM = `sceneIndex`,
/// STAGE_CLEAR = true and the hub loaded.
void ClearActivity(int sceneIndex, const std::string& hubScene);

}  // namespace activity_kit
