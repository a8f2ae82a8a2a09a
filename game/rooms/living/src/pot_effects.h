#pragma once

#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"

// Effects and flower kinds shared by the pot and sun scenes.
namespace pot_effects {

inline constexpr int kFlowerKinds = 3;

/// Shows an authored effect object (it plays on activation).
inline void Show(const engine::Ref<engine::Object>& effect) {
    if (effect) effect->SetActive(true);
}

/// A shown copy of an effect template at `position`.
inline engine::Object* CopyAt(const engine::Ref<engine::Object>& templ, engine::Vec3 position) {
    if (!templ) return nullptr;
    engine::Object& copy = templ->Clone();
    copy.SetPosition(position);
    copy.SetActive(true);
    return &copy;
}

inline void SetRate(const engine::Ref<engine::ParticleSystem>& system, float rate) {
    if (system) system->rateOverTime = rate;
}

/// Rate 0 alone would leave a looping effect's bursts going: the system stops emitting
/// altogether and its live particles play out.
inline void StopEmitting(const engine::Ref<engine::ParticleSystem>& system) {
    if (!system)
        return;
    system->rateOverTime = 0;
    system->Stop();
}

/// `kind` when it names a flower (0..2); else the pansy, logged with `where`.
inline int CheckedKind(int kind, std::string_view where) {
    if (kind >= 0 && kind < kFlowerKinds) return kind;
    engine::LogWarning(std::string(where) + ": unknown flower kind " + std::to_string(kind) + ", pansy shown");
    return 0;
}

}  // namespace pot_effects
