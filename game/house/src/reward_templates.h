#pragma once

#include <string>

namespace engine {
class Engine;
}

/// Template paths of the sticker book.
namespace reward_templates {
inline constexpr const char* kStickerSet = "05_reward/Prefabs/reward_sticker_set";
inline constexpr const char* kNewStickerParticle = "05_reward/Prefabs/reward_particle_new";
inline constexpr const char* kAllStickersParticle = "05_reward/Prefabs/reward_particle_all";
/// The particle of placing a sticker of `category` (0..6).
std::string PlaceParticle(int category);
/// World position of a category's decoration while a category is open (the picture at scale 1,
/// raised by 0.8), where its placing particle plays.
struct DecorationPlace {
    float x, y;
};
DecorationPlace DecorationAt(int category);

/// The sticker set (six slots) and the particles.
void Register(engine::Engine& engine);
}  // namespace reward_templates
