/*
 * Draws batched triangles with OpenGL into an off-screen framebuffer, which is then copied to the
 * window or read back as an image. ResizeTarget creates the framebuffer and must run before
 * BeginFrame; BeginCamera follows for a camera, then its mask shapes, then Draw, which tests the
 * stencil values the shapes left. One shader program, one vertex array and one pair of buffers
 * serve both kinds of drawing, so each upload replaces the one before. The GL context must be
 * current throughout, including in the destructor.
 */
#include "engine/render/src/gl_device.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/src/gpu_textures.h"
#include "engine/render/src/shaders.h"

namespace engine::detail {
namespace {

// Two floats of position, two of texture coordinates and four colour bytes: 8 + 8 + 4 = 20.
static_assert(sizeof(Vertex) == 20, "the vertex layout below assumes packed 20-byte vertices");

// Counting starts at 1 because the destructor passes 0 to mean that no device is left.
uint64_t nextDeviceId = 1;

// These numbers go to the shader through uShading, so both sides must agree. No material maps to
// kMask; DrawMaskShape sets it directly.
enum ShadingCode { kDefault = 0, kGrey = 1, kLit = 2, kSpotlight = 3, kMask = 4 };

// Returns 0 on failure, a name GL never gives a real shader, so callers can test for it. The log
// text is cut to fit the buffer.
GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        LogError(std::string("RenderSystem: shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vs == 0 || fs == 0) {
        // One of the two may have compiled, and it has to be released here.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations take effect only at linking, so they are bound first. They must match
    // the indices the constructor gives glVertexAttribPointer.
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aUv");
    glBindAttribLocation(program, 2, "aColor");
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        LogError(std::string("RenderSystem: shader program does not link: ") + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

int ShadingOf(const Material* material) {
    if (material == nullptr) return kDefault;
    switch (material->GetShading()) {
    case Shading::Default: return kDefault;
    case Shading::Grey: return kGrey;
    case Shading::Lit: return kLit;
    case Shading::Spotlight: return kSpotlight;
    }
    return kDefault;
}

}  // namespace

GlDevice::GlDevice() : id_(nextDeviceId++) {
    program_ = Link(kSpriteVertexShader, kSpriteFragmentShader);
    // Leaving here skips setting ok_ to true and creates no buffers or textures.
    if (program_ == 0) return;
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uTex_ = glGetUniformLocation(program_, "uTex");
    uSpotMask_ = glGetUniformLocation(program_, "uSpotMask");
    uShading_ = glGetUniformLocation(program_, "uShading");
    uTint_ = glGetUniformLocation(program_, "uTint");
    uLight_ = glGetUniformLocation(program_, "uLight");
    uSpotCenter_ = glGetUniformLocation(program_, "uSpotCenter");
    uSpotScale_ = glGetUniformLocation(program_, "uSpotScale");
    uSpotHasMask_ = glGetUniformLocation(program_, "uSpotHasMask");
    uCutoff_ = glGetUniformLocation(program_, "uCutoff");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array must be bound first, because it records the index buffer and the attribute
    // pointers set below. Later draws restore them all by binding vao_ alone.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));

    // This single white texel takes the place of a null texture, so plain-colour batches need no
    // separate shader.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps. With only level 0 present the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Sampler units are stored in the program, so setting them once is enough, but the program
    // must be in use. Unit 0 holds the batch texture and unit 1 the spotlight mask.
    glUseProgram(program_);
    glUniform1i(uTex_, 0);
    glUniform1i(uSpotMask_, 1);
    // Overlap is settled by draw order, not depth. Culling is off because flipped quads and
    // alternate strip triangles reverse their winding.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    GpuTextures::SetDevice(id_);
    ok_ = true;
}

GlDevice::~GlDevice() {
    // A newer device may have registered itself since; in that case its registration and queue are
    // left alone.
    if (GpuTextures::Device() == id_) {
        GpuTextures::DeleteQueued();
        GpuTextures::SetDevice(0);
    }
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (stencilRb_) glDeleteRenderbuffers(1, &stencilRb_);
    if (white_) glDeleteTextures(1, &white_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool GlDevice::ResizeTarget(int width, int height) {
    // A window may report a zero size, for example when minimised, so each side is kept at 1 or
    // more.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // An unchanged size keeps the current storage and its pixels. A new size reallocates both
    // renderbuffers, and the old picture is lost.
    if (fbo_ && width == width_ && height == height_) return true;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colorRb_);
        glGenRenderbuffers(1, &stencilRb_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, stencilRb_);
    // Masks need the stencil bits; the depth bits come with the packed format and are not tested.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilRb_);
    width_ = width;
    height_ = height;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        LogError("RenderSystem: the off-screen target is incomplete");
        ok_ = false;
        return false;
    }
    return true;
}

void GlDevice::BeginFrame() {
    GpuTextures::SetDevice(id_);
    // Queued textures are deleted here, at a point where the context is current.
    GpuTextures::DeleteQueued();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor box and the write masks, so state left by the previous frame's
    // last camera would limit the clear to part of the target.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // With the factors below, alpha 0.5 over a target alpha of 1 gives 0.5 + 1 * 0.5 = 1, so
    // opaque areas stay opaque.
    glEnable(GL_BLEND);
    // Straight alpha in, and a target alpha that still means coverage for screenshots.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glBindVertexArray(vao_);
}

// The casts drop fractions, so the rectangle should already hold whole pixels, as
// Camera::PixelRect returns. A null clearColor keeps what earlier cameras drew, letting this one
// draw on top.
void GlDevice::BeginCamera(Rect pixels, const Color* clearColor, const Mat4& viewProjection) {
    const auto x = static_cast<GLint>(pixels.x), y = static_cast<GLint>(pixels.y);
    const auto w = static_cast<GLsizei>(pixels.width), h = static_cast<GLsizei>(pixels.height);
    glViewport(x, y, w, h);
    // The viewport does not limit glClear; the scissor box does, and it keeps this camera from
    // wiping its neighbours.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // The stencil is cleared for every camera so that one camera's masks do not affect the next.
    GLbitfield bits = GL_STENCIL_BUFFER_BIT;
    if (clearColor != nullptr) {
        glClearColor(clearColor->r, clearColor->g, clearColor->b, clearColor->a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glStencilMask(0xFF);
    glClear(bits);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProjection.m);
}

// Replaces the contents of both buffers. The index buffer is reached through the bound vertex
// array, so BeginFrame must have bound vao_.
void GlDevice::Upload(const DrawList& list) {
    const size_t vBytes = list.Vertices().size() * sizeof(Vertex);
    const size_t iBytes = list.Indices().size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphan and refill: the driver hands out fresh storage instead of waiting on the last draw.
    if (vBytes > vboBytes_) vboBytes_ = std::max(vBytes, vboBytes_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vBytes), list.Vertices().data());
    // Capacity at least doubles when it is too small and never shrinks: 1000 bytes asked to hold
    // 1200 become 2000, which makes growth rare.
    if (iBytes > iboBytes_) iboBytes_ = std::max(iBytes, iboBytes_ * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(iBytes), list.Indices().data());
}

void GlDevice::BindTexture(const Texture* texture) {
    // Draw may have left unit 1 active after binding a spotlight mask, so unit 0 is selected each
    // time.
    glActiveTexture(GL_TEXTURE0);
    if (texture == nullptr) {
        glBindTexture(GL_TEXTURE_2D, white_);
    } else {
        GpuTextures::Prepare(*texture, uploads_);
    }
}

// Writes 1 into the stencil wherever the shape's fragments survive the shader, without touching
// colour. Because the value is fixed and not a count, overlapping masks simply join. Call it after
// BeginCamera, which clears the stencil, and before Draw.
void GlDevice::DrawMaskShape(const DrawList& shape, float alphaCutoff) {
    if (shape.Indices().empty()) return;
    Upload(shape);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUniform1i(uShading_, kMask);
    glUniform4f(uTint_, 1, 1, 1, 1);
    glUniform1f(uCutoff_, alphaCutoff);
    for (const DrawBatch& batch : shape.Batches()) {
        BindTexture(batch.texture);
        // The last argument is a byte offset into the index buffer: firstIndex 6 starts at byte
        // 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
}

// Draws the batches in list order and returns the number of draw calls, which is 0 for an empty
// list.
int GlDevice::Draw(const DrawList& list, Color light) {
    if (list.Indices().empty()) return 0;
    Upload(list);
    glUniform3f(uLight_, light.r, light.g, light.b);
    // Stencil writes are blocked so that drawing cannot alter the mask shapes.
    glStencilMask(0x00);
    const Material* boundMaterial = nullptr;
    // A null material is a valid first batch and equals the initial boundMaterial. Without this
    // flag its uniforms would be skipped, leaving the shading code at kMask after a mask pass.
    bool first = true;
    int calls = 0;
    for (const DrawBatch& batch : list.Batches()) {
        if (first || batch.material != boundMaterial) {
            const Material* m = batch.material;
            const Color tint = m ? m->Tint() : Color::White();
            glUniform1i(uShading_, ShadingOf(m));
            glUniform4f(uTint_, tint.r, tint.g, tint.b, tint.a);
            // The spotlight uniforms are set only for the shading that uses them; otherwise they
            // keep old values.
            if (m && m->GetShading() == Shading::Spotlight) {
                glUniform2f(uSpotCenter_, m->SpotCenter().x, m->SpotCenter().y);
                const Vec2 scale = m->SpotScale();
                // A zero scale is swapped for a tiny one, so the shader never receives 0.
                glUniform2f(uSpotScale_, scale.x != 0 ? scale.x : 1e-6f, scale.y != 0 ? scale.y : 1e-6f);
                glUniform1i(uSpotHasMask_, m->SpotMask() ? 1 : 0);
                if (m->SpotMask()) {
                    // Unit 1 is the one uSpotMask_ was given in the constructor.
                    glActiveTexture(GL_TEXTURE1);
                    GpuTextures::Prepare(*m->SpotMask(), uploads_);
                }
            }
            boundMaterial = m;
            first = false;
        }
        switch (batch.mask) {
        case MaskInteraction::None:
            glDisable(GL_STENCIL_TEST);
            break;
        case MaskInteraction::VisibleInsideMask:
            glEnable(GL_STENCIL_TEST);
            // Passes where DrawMaskShape wrote 1. With no masks the stencil is all 0, so these
            // batches show nothing while VisibleOutsideMask batches show in full.
            glStencilFunc(GL_EQUAL, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            break;
        case MaskInteraction::VisibleOutsideMask:
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            break;
        }
        BindTexture(batch.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
        ++calls;
    }
    glDisable(GL_STENCIL_TEST);
    // Writing is enabled again because clearing the stencil also obeys this mask.
    glStencilMask(0xFF);
    return calls;
}

void GlDevice::BlitToWindow(int windowWidth, int windowHeight) {
    // A blit is clipped by the scissor box of the target it writes to, and the last camera's box
    // is still on.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // Framebuffer 0 is the window's own. If its size differs from the target's, the picture is
    // stretched with nearest sampling.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

// Fills a local image first and moves it to out at the end. Rows are swapped in pairs to put the
// top first: with 5 rows, 0 trades with 4 and 1 with 3, while row 2 stays.
void GlDevice::ReadTarget(Image& out) const {
    Image image(width_, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // RGBA rows are a multiple of 4 bytes, so this alignment adds no padding and rows sit back to
    // back: 3 pixels take 12 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL rows run bottom to top; images run top to bottom.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(&image.At(0, y), &image.At(0, y) + width_, &image.At(0, height_ - 1 - y));
    out = std::move(image);
}

// Returns the count since the previous call and resets it to 0.
int GlDevice::TakeUploads() { return std::exchange(uploads_, 0); }

}  // namespace engine::detail
