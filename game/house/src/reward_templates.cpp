/*
 * Registers the builders for the sticker set and the particle effects, which the engine then
 * instantiates by template name. The set is a row of slots, each with a collider, an input and two
 * picture children. The effects share one builder and differ in their Burst values, place and
 * sorting order, and each destroys itself when it is over.
 */
#include "game/house/src/reward_templates.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/picture_sprite.h"
#include "engine/render/sprite_renderer.h"
#include "framework/input/user_input.h"
#include "game/core/rendering_object.h"
#include "game/house/reward_sticker.h"

namespace reward_templates {
namespace {

constexpr int kSlots = 6;
constexpr float kSlotSize = 1.3f;
constexpr float kStickerScale = 0.45f;
constexpr int kBarOrder = 30;

// Decoration centres in the room picture's own units (the picture is 12.8 x 7.6).
constexpr std::array<DecorationPlace, 7> kDecorations{{
    {-2.2f, -1.9f},  // table
    {0.0f, 1.3f},    // wall
    {0.0f, -2.5f},   // floor
    {3.6f, -1.3f},   // bed
    {3.0f, -1.0f},   // toy, on the bed
    {-2.6f, 1.5f},   // window
    {1.6f, 2.0f},    // walldeco
}};

// Scales a child object rather than the slot, so the slot's collider keeps its size.
RenderingObject& PictureChild(engine::Object& parent, const char* name, int order, float scale) {
    engine::Object& child = parent.CreateChild(name);
    child.SetLocalScale({scale, scale, 1});
    auto& sprite = child.AddComponent<engine::SpriteRenderer>();
    sprite.SetSortingOrder(order);
    return child.AddComponent<RenderingObject>();
}

void BuildSet(engine::Object& set) {
    // Child order matters: RewardStickerbar::MakeCopy uses a slot's place among the children as
    // its sticker index. Positions are left to the bar, which spaces the slots in Init.
    for (int i = 0; i < kSlots; ++i) {
        engine::Object& slot = set.CreateChild("Slot" + std::to_string(i));
        slot.AddComponent<engine::BoxCollider2D>().SetSize({kSlotSize, kSlotSize});
        auto& input = slot.AddComponent<Norvu::Module::Input::UserInput>();
        // Both kinds of input are needed, since a slot is clicked to place its sticker and dragged
        // to scroll the bar.
        input.useClick = true;
        input.useDrag = true;
        input.colliderType = Norvu::Module::Input::EColliderType::Box;
        input.boundraryScreen = false;
        auto& sticker = slot.AddComponent<RewardSticker>();
        // The box draws at order 31 and the sticker at 32, so the sticker lies on its box.
        sticker.renderingBox = &PictureChild(slot, "box", kBarOrder + 1, 1);
        sticker.renderingSticker = &PictureChild(slot, "sticker", kBarOrder + 2, kStickerScale);
        // The box starts with its unlit picture, while the sticker has none until SetSprite gives
        // it a category.
        sticker.renderingBox->Owner().GetComponent<engine::SpriteRenderer>()->SetSprite(
            engine::PictureSprite(set.GetEngine(), RewardSticker::kBoxOffPath));
    }
}

// Settings for one effect. Speed, size and lifetime are upper limits, from which BuildParticle
// derives the lower ones. The colour runs from the first to the second over a particle's life.
struct Burst {
    int count;
    float speed;
    float size;
    float lifetime;
    float radius;
    engine::Color from, to;
};

void BuildParticle(engine::Object& root, const Burst& burst, DecorationPlace at, int order) {
    root.SetPosition({at.x, at.y, 0});
    auto& system = root.AddComponent<engine::ParticleSystem>();
    system.looping = false;
    system.duration = 0.5f;
    // Nothing is emitted over time: the particles come from the single burst at time 0.
    system.rateOverTime = 0;
    // Varies the lifetime between 60 and 100 percent, so 1.2 gives 0.72 to 1.2 seconds and the
    // burst thins out gradually.
    system.startLifetime = {burst.lifetime * 0.6f, burst.lifetime};
    system.startSpeed = {burst.speed * 0.5f, burst.speed};
    system.startSize = {burst.size * 0.6f, burst.size};
    system.gravityModifier = 0.05f;
    system.shape.type = engine::ParticleShapeType::Circle;
    system.shape.radius = burst.radius;
    system.bursts = {{0, burst.count}};
    system.colorOverLifetime = engine::ColorGradient::Between(burst.from, burst.to);
    system.sizeOverLifetime = {1, 0.3f};
    root.AddComponent<engine::ParticleRenderer>().SetSortingOrder(order);
    // Removes the object 0.6 seconds after the longest-lived particle has ended: a lifetime of 1.2
    // gives 1.8 seconds.
    root.GetEngine().Destroy(&root, burst.lifetime + 0.6f);
}

}  // namespace

// Category 3 gives the name ending in "reward_particle_03". Register uses the same function, so
// names stay in step.
std::string PlaceParticle(int category) {
    return "05_reward/Prefabs/reward_particle_0" + std::to_string(category);
}

DecorationPlace DecorationAt(int category) {
    // The category must be 0 to 6, as it is not checked here. Category 1 gives {0, 1.3 + 0.8}, so
    // {0, 2.1}.
    const DecorationPlace p = kDecorations[static_cast<size_t>(category)];
    return {p.x, p.y + 0.8f};
}

void Register(engine::Engine& engine) {
    engine.RegisterTemplate(kStickerSet, BuildSet);
    engine.RegisterTemplate(kNewStickerParticle, [](engine::Object& root) {
        // Starts at the origin, so the spawning code has to move it to its sticker.
        BuildParticle(root, {14, 1.6f, 0.22f, 0.9f, 0.4f, {1, 0.95f, 0.4f, 1}, {1, 1, 1, 0}}, {0, 0},
                      kBarOrder + 5);
    });
    // One effect for each entry in kDecorations. The category is captured by value, because the
    // builder may run long after the loop has ended.
    for (int c = 0; c < 7; ++c) {
        engine.RegisterTemplate(PlaceParticle(c), [c](engine::Object& root) {
            BuildParticle(root, {30, 2.5f, 0.3f, 1.2f, 1.0f, {1, 0.8f, 0.3f, 1}, {1, 0.5f, 0.8f, 0}},
                          DecorationAt(c), 60);
        });
    }
    engine.RegisterTemplate(kAllStickersParticle, [](engine::Object& root) {
        // A much wider burst than the others: 120 particles from a radius of 6, living 1.5 to 2.5
        // seconds.
        BuildParticle(root, {120, 3.5f, 0.3f, 2.5f, 6.0f, {0.4f, 0.8f, 1, 1}, {1, 0.6f, 0.8f, 0}}, {0, 3.2f},
                      60);
    });
}

}  // namespace reward_templates
