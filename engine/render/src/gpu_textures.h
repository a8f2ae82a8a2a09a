#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace engine::detail {

/// The bridge between Texture's CPU copy and the one live GL device: creation, pending
/// uploads, and deletion queued until a context is current.
class GpuTextures {
public:
    /// Makes `id` the live device (0: none). Names of other devices are forgotten, not deleted.
    static void SetDevice(uint64_t id);
    static uint64_t Device();
    /// GL name of the texture on the live device, uploading what is pending; counts uploads.
    static uint32_t Prepare(const Texture& texture, int& uploads);
    /// Called from ~Texture: queues the name for deletion if the live device owns it.
    static void Release(const Texture& texture);
    /// Deletes queued names (a context must be current).
    static void DeleteQueued();
};

}  // namespace engine::detail
