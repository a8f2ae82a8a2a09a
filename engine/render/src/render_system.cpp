/*
 * Runs the window, the GL context and the drawing of each frame. Install registers the service and
 * hooks event polling to the Input phase and drawing to the Render phase. DrawFrame gathers the
 * scene, then for each camera draws mask shapes into the stencil and the sorted renderers over
 * them, all into an off-screen target that is copied to the window in Window mode. Without a
 * device, as in headless mode, polling and drawing do nothing, while sizes and resize callbacks
 * still work.
 */
#include "engine/render/render_system.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/src/gl_device.h"
#include "engine/render/src/scene_walk.h"

namespace engine {

// Owns the window, context and GL objects, along with the lists reused from frame to frame.
struct RenderSystem::Device {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<detail::GlDevice> gl;
    detail::FrameScene scene;
    DrawList list;
    std::vector<Renderer*> order;
    std::vector<SpriteMask*> masks;

    ~Device() {
        if (context != nullptr) {
            SDL_GL_MakeCurrent(window, context);
            // GlDevice needs a current context while it is destroyed, so it goes before the
            // context, and the context before its window.
            gl.reset();
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void MakeCurrent() const {
        if (SDL_GL_GetCurrentContext() != context) SDL_GL_MakeCurrent(window, context);
    }
};

namespace {

std::string SdlError() { return SDL_GetError(); }

}  // namespace

RenderSystem& RenderSystem::Install(Engine& engine, RenderSettings settings) {
    // Has to be asked before SetService, which would make the answer true every time. A second
    // Install then replaces the service without adding the phase callbacks again, so frames are
    // not drawn twice.
    const bool registered = engine.FindService<RenderSystem>() != nullptr;
    RenderSystem& system = engine.SetService(std::make_unique<RenderSystem>(engine, std::move(settings)));
    if (!registered) {
        // Looked up each frame, so a replaced service is the one that runs.
        engine.AddSystem(FramePhase::Input, [](Engine& e) {
            if (auto* s = e.FindService<RenderSystem>()) s->PollEvents();
        });
        engine.AddSystem(FramePhase::Render, [](Engine& e) {
            if (auto* s = e.FindService<RenderSystem>()) s->DrawFrame();
        });
    }
    return system;
}

RenderSystem::RenderSystem(Engine& engine, RenderSettings settings)
    : engine_(engine), settings_(std::move(settings)), mode_(settings_.mode), width_(std::max(settings_.width, 1)),
      height_(std::max(settings_.height, 1)) {
    if (mode_ == RenderMode::Headless) return;

    // Used once device_ exists: resetting it tears down whatever was built so far, as ~Device
    // checks the window and context for null.
    auto fail = [&](const std::string& why) {
        LogError("RenderSystem: " + why + "; running headless");
        device_.reset();
        mode_ = RenderMode::Headless;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError("RenderSystem: no video (" + SdlError() + "); running headless");
        // Returning before device_ is made matters, because ~Device shuts down the video subsystem
        // that failed to start here.
        mode_ = RenderMode::Headless;
        return;
    }
    device_ = std::make_unique<Device>();
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);  // frames are drawn into our own target

    const bool windowed = mode_ == RenderMode::Window;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (windowed) {
        flags |= SDL_WINDOW_SHOWN;
        if (settings_.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else {
        flags |= SDL_WINDOW_HIDDEN;
    }
    // Outside Window mode the hidden window exists just to carry a context; frames still have the
    // full width_ by height_, because they go to the off-screen target.
    const int ww = windowed ? width_ : 16, wh = windowed ? height_ : 16;
    device_->window = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, flags);
    if (device_->window == nullptr) {
        fail("cannot open a window (" + SdlError() + ")");
        return;
    }
    device_->context = SDL_GL_CreateContext(device_->window);
    if (device_->context == nullptr) {
        fail("cannot make an OpenGL 3.3 core context (" + SdlError() + ")");
        return;
    }
    SDL_GL_MakeCurrent(device_->window, device_->context);
    if (windowed && SDL_GL_SetSwapInterval(settings_.vsync ? 1 : 0) != 0 && settings_.vsync)
        LogWarning("RenderSystem: no vsync (" + SdlError() + ")");
    // On a high-DPI display the drawable can be larger than the window: 800x600 at double scale
    // gives 1600x1200 pixels, and the target must match that.
    if (windowed) SDL_GL_GetDrawableSize(device_->window, &width_, &height_);

    device_->gl = std::make_unique<detail::GlDevice>();
    if (!device_->gl->Ok() || !device_->gl->ResizeTarget(width_, height_)) {
        fail("the GL device did not start");
        return;
    }
    LogInfo(std::string("RenderSystem: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " + std::to_string(width_) + "x" +
            std::to_string(height_));
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::HandleResize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // An unchanged size stops here, so the window event that follows SetSize does not notify
    // listeners a second time.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (device_) {
        device_->MakeCurrent();
        device_->gl->ResizeTarget(width_, height_);
    }
    // Invoked last, so listeners already see the new size and target.
    resized_.Invoke(width_, height_);
}

void RenderSystem::SetSize(int width, int height) {
    if (device_ && mode_ == RenderMode::Window) {
        SDL_SetWindowSize(device_->window, width, height);
        // Replaces the requested size with the one in pixels that the window really has.
        SDL_GL_GetDrawableSize(device_->window, &width, &height);
    }
    HandleResize(width, height);
}

void RenderSystem::PollEvents() {
    if (!device_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) engine_.RequestQuit();
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
            mode_ == RenderMode::Window) {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(device_->window, &w, &h);
            HandleResize(w, h);
        }
        // The sink gets every event, including quit and resize, after they have been handled here.
        if (eventSink_) eventSink_(event);
    }
}

void RenderSystem::DrawFrame() {
    stats_ = {};
    if (!device_) return;
    Device& d = *device_;
    d.MakeCurrent();
    detail::GlDevice& gl = *d.gl;
    d.scene.Gather(engine_);
    gl.BeginFrame();

    Color light = Color::White();
    if (const Light2D* l = d.scene.Light()) {
        const Color c = l->GetColor();
        // Intensity scales the colour but not alpha: (1, 0.5, 0) at intensity 2 becomes (2, 1, 0,
        // 1), with no clamping at this point. Without a light, white is used.
        light = {c.r * l->Intensity(), c.g * l->Intensity(), c.b * l->Intensity(), 1};
    }
    for (const Camera* camera : d.scene.Cameras()) {
        const Rect pixels = camera->PixelRect();
        if (pixels.width < 1 || pixels.height < 1) continue;
        const Color background = camera->Background();
        gl.BeginCamera(pixels, camera->ClearFlags() == CameraClear::SolidColor ? &background : nullptr,
                       camera->ViewProjection());
        ++stats_.cameras;

        d.scene.DrawOrder(*camera, d.order);
        bool masked = false;
        // Mask shapes cost a draw each, so they are skipped unless some renderer in this camera's
        // order reacts to masks.
        for (const Renderer* r : d.order) masked = masked || r->GetMaskInteraction() != MaskInteraction::None;
        if (masked) {
            d.scene.Masks(*camera, d.masks);
            for (const SpriteMask* mask : d.masks) {
                d.list.Clear();
                mask->SubmitShape(d.list);
                // Drawn one at a time because each mask has its own alpha cutoff.
                gl.DrawMaskShape(d.list, mask->AlphaCutoff());
            }
        }

        // Drops the last mask shape, which would otherwise be drawn as a visible sprite.
        d.list.Clear();
        for (const Renderer* r : d.order) {
            // Set before Submit so that the geometry the renderer adds carries its own material
            // and mask mode.
            d.list.SetState(r->GetMaterial().get(), r->GetMaskInteraction());
            r->Submit(d.list);
        }
        stats_.renderers += static_cast<int>(d.order.size());
        stats_.vertices += static_cast<int>(d.list.Vertices().size());
        stats_.drawCalls += gl.Draw(d.list, light);
    }
    stats_.uploads = gl.TakeUploads();
    if (mode_ == RenderMode::Window) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(d.window, &w, &h);
        gl.BlitToWindow(w, h);
        SDL_GL_SwapWindow(d.window);
    }
}

bool RenderSystem::ReadPixels(Image& out) const {
    if (!device_) return false;
    device_->MakeCurrent();
    device_->gl->ReadTarget(out);
    return true;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    if (!device_) {
        LogError("RenderSystem: no screenshot of '" + path + "' without a GL context");
        return false;
    }
    // Draws a fresh frame so the picture shows the scene as it is now; this also replaces the
    // frame statistics and, in Window mode, swaps the window.
    DrawFrame();
    Image image;
    return ReadPixels(image) && SavePng(image, path);
}

}  // namespace engine
