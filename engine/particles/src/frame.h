#pragma once

#include "engine/core/math.h"
#include "engine/particles/particle_system.h"

namespace engine {

struct ParticleSystem::Frame {
    Vec3 position;
    Quat rotation;
    Vec3 shapeScale{1, 1, 1};
    float sizeScale = 1;
    Vec3 gravity;  ///< in the simulation space
};

}  // namespace engine
