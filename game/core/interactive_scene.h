#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/core/scene_mng.h"

/// The SceneMNG of the house hub and the room hubs: the particle effects the hubs show.
class InteractiveScene : public SceneMNG {
public:
    /// Moved to a tapped place and shown.
    engine::Ref<engine::Object> objParticleClick;
    /// One per activity or place, shown when it is clean.
    std::vector<engine::Ref<engine::Object>> objParticleClears;
    /// The full-screen celebration.
    engine::Ref<engine::Object> objParticleFull;
};
