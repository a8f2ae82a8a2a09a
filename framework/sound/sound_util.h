#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "framework/sound/sound_source_data.h"

namespace Norvu::Module::Sound {

class Util {
public:
    /// The row of `key` in the table (index built on demand), or null; logs nothing.
    static SoundSource* GetSoundSourceNull(SoundSourceData* table, std::string_view key);
    /// The row of `key` when exactly one table holds it; several or none: logged, null.
    static SoundSource* GetSoundSourceNull(const std::vector<SoundSourceData*>& tables, std::string_view key);
    /// Uniformly chosen element by the engine's seeded random source; null for an empty list.
    template <class T>
    static const T* SelectRandom(const std::vector<T>& list) {
        if (list.empty()) return nullptr;
        const int count = static_cast<int>(list.size());
        int index = engine::Engine::HasCurrent() ? engine::Engine::Current().RandomRange(0, count) : 0;
        return &list[static_cast<size_t>(index)];
    }
};

}  // namespace Norvu::Module::Sound
