#pragma once

#include <cstdint>

#include "engine/core/image.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/rect.h"

namespace engine::detail {

/// GL objects of one context: the sprite program, a streamed vertex and index buffer, a white
/// texture and the off-screen target every frame is drawn into. A context must be current for
/// every call, from construction to destruction.
class GlDevice {
public:
    GlDevice();
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    /// False when the program or target could not be made (logged).
    bool Ok() const { return ok_; }
    uint64_t Id() const { return id_; }

    /// (Re)creates the colour + stencil target; false when the framebuffer is incomplete.
    bool ResizeTarget(int width, int height);
    /// Binds the target and clears it black (the bars outside every viewport), stencil 0.
    void BeginFrame();
    /// Limits drawing to the camera's pixels; clears its colour when asked and its stencil.
    void BeginCamera(Rect pixels, const Color* clearColor, const Mat4& viewProjection);
    /// Writes 1 into the stencil where the shape's texture alpha is above the cutoff.
    void DrawMaskShape(const DrawList& shape, float alphaCutoff);
    /// Draws every batch; returns the number of draw calls. `light` feeds Lit materials.
    int Draw(const DrawList& list, Color light);
    /// Copies the target to the window's framebuffer (the caller swaps).
    void BlitToWindow(int windowWidth, int windowHeight);
    /// The target's pixels, row 0 at the top.
    void ReadTarget(Image& out) const;
    /// Texture uploads made since the last call.
    int TakeUploads();

private:
    void Upload(const DrawList& list);
    void BindTexture(const Texture* texture);

    bool ok_ = false;
    uint64_t id_ = 0;
    uint32_t program_ = 0;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vboBytes_ = 0, iboBytes_ = 0;
    uint32_t white_ = 0;
    uint32_t fbo_ = 0, colorRb_ = 0, stencilRb_ = 0;
    int width_ = 0, height_ = 0;
    int uploads_ = 0;
    int uViewProj_ = -1, uTex_ = -1, uSpotMask_ = -1, uShading_ = -1, uTint_ = -1, uLight_ = -1;
    int uSpotCenter_ = -1, uSpotScale_ = -1, uSpotHasMask_ = -1, uCutoff_ = -1;
};

}  // namespace engine::detail
