#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace house_detail {

inline constexpr const char* kResetParticleStays = "04_contents_select/particle/contents_reset_confetti";
inline constexpr const char* kResetParticleFollows = "04_contents_select/particle/contents_reset_stars";

/// Registers the scene "contents_select" and its particle templates.
void RegisterContentsSelectScene(engine::Engine& engine);

}  // namespace house_detail
