/*
 * Turns a texture's CPU pixels into a GL texture on the live device and keeps it current. Prepare
 * creates the name if needed, applies a changed sampler, then sends either the whole image or just
 * the changed rectangle. Release only queues a name, and DeleteQueued later frees it while a
 * context is current. The live device id and the queue are shared by all textures, so SetDevice
 * has to run before either is used.
 */
#include <epoxy/gl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/src/gpu_textures.h"

namespace engine::detail {
namespace {

uint64_t liveDevice = 0;
std::vector<std::pair<uint64_t, uint32_t>> deleteQueue;  // (device, name)

void ApplySampler(const Texture& texture) {
    const GLint filter = texture.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // No mipmaps: the minifying filter must not ask for them or the texture is incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

void GpuTextures::SetDevice(uint64_t id) {
    if (id == 0) {
        // Names still queued for the device going away are dropped without a GL call; this must
        // happen before liveDevice is overwritten.
        std::erase_if(deleteQueue, [&](const auto& e) { return e.first == liveDevice; });
    }
    liveDevice = id;
}

uint64_t GpuTextures::Device() { return liveDevice; }

uint32_t GpuTextures::Prepare(const Texture& texture, int& uploads) {
    Texture::GpuState& s = texture.gpu_;
    const Image& image = texture.image_;
    // A name made on another device means nothing here, so the texture starts over with a new
    // name, a full upload and its sampler set again.
    if (s.device != liveDevice || s.name == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        s.name = name;
        s.device = liveDevice;
        s.full = true;
        s.samplerDirty = true;
    }
    glBindTexture(GL_TEXTURE_2D, s.name);
    if (s.samplerDirty) {
        ApplySampler(texture);
        s.samplerDirty = false;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (s.full) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
        s.full = false;
        // Equal edges mark the changed rectangle as empty, since the full upload already covered
        // it.
        s.x1 = s.x0;
        ++s.uploads;
        ++uploads;
    } else if (s.x1 > s.x0 && s.y1 > s.y0) {
        const int x0 = std::min(s.x0, image.width), y0 = std::min(s.y0, image.height);
        const int x1 = std::min(s.x1, image.width), y1 = std::min(s.y1, image.height);
        if (x1 > x0 && y1 > y0) {
            // Rows of the rectangle lie a full image width apart in memory. In an image 100 wide,
            // a rectangle at (10, 2) starts at pixel 210 and its next row at 310. The length goes
            // back to 0 so later uploads read tightly packed rows.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE,
                            &image.pixels[static_cast<size_t>(y0) * image.width + x0]);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            ++s.uploads;
            ++uploads;
        }
        s.x1 = s.x0;
    }
    return s.name;
}

void GpuTextures::Release(const Texture& texture) {
    const Texture::GpuState& s = texture.gpu_;
    if (s.name != 0 && s.device != 0 && s.device == liveDevice) deleteQueue.emplace_back(s.device, s.name);
}

void GpuTextures::DeleteQueued() {
    for (const auto& [device, name] : deleteQueue) {
        if (device != liveDevice) continue;
        const GLuint n = name;
        glDeleteTextures(1, &n);
    }
    std::erase_if(deleteQueue, [](const auto& e) { return e.first == liveDevice; });
}

}  // namespace engine::detail
