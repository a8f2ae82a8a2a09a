#pragma once

#include <functional>

#include "engine/core/component.h"
#include "framework/sound/sound_types.h"

namespace Norvu::Module::Sound {

/// The play record and end callback of one playing sound, beside its AudioSource.
class SourceObject final : public engine::Component {
public:
    SourceData sourceData;
    /// Runs once when the clip has ended by itself; never for a stopped or looping sound.
    std::function<void()> OnEndCallback;
};

}  // namespace Norvu::Module::Sound
