#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/image.h"
#include "engine/core/math.h"

union SDL_Event;

namespace engine {

class Camera;
class Engine;
class Renderer;

enum class RenderMode {
    Window,     ///< a visible window with vsync
    Offscreen,  ///< a hidden window's context drawing into an off-screen target of the set size
    Headless,   ///< no video, no GL: cameras and conversions work, drawing is skipped
};

struct RenderSettings {
    RenderMode mode = RenderMode::Window;
    int width = 1280;   ///< window or target size in pixels
    int height = 720;
    bool fullscreen = false;  ///< Window: desktop-size fullscreen
    bool vsync = true;
    bool resizable = true;
    std::string title = "lumeko";
};

/// What the last frame drew.
struct RenderStats {
    int cameras = 0;
    int renderers = 0;
    int drawCalls = 0;  ///< batches of renderers (mask and clear passes not counted)
    int vertices = 0;
    int uploads = 0;    ///< texture uploads made during the frame
};

/// The window, the GL context and the drawing of every camera: the engine's render service.
/// Install() hangs it on the engine and registers it on FramePhase::Input (window events) and
/// FramePhase::Render (draw, then present). A window or context that cannot be made is logged
/// once and the system falls back to Headless, so the game still runs.
class RenderSystem {
public:
    /// Creates (or replaces) the engine's render service; registers the frame systems once.
    static RenderSystem& Install(Engine& engine, RenderSettings settings = {});

    RenderSystem(Engine& engine, RenderSettings settings);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The mode in effect (Headless after a failed start).
    RenderMode Mode() const { return mode_; }
    bool CanDraw() const { return device_ != nullptr; }
    /// Render target size in pixels (the window's drawable size, the offscreen target's size).
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Resizes the window or the offscreen target; cameras re-fit on the next frame.
    void SetSize(int width, int height);
    /// Fires with the new pixel size after a window resize or SetSize.
    Event<int, int>& Resized() { return resized_; }

    /// Every raw SDL event (after the system handled quit and resize) goes here, for input.
    void SetEventSink(std::function<void(const SDL_Event&)> sink) { eventSink_ = std::move(sink); }
    /// Reads pending window events (done at FramePhase::Input). Quit asks the engine to quit.
    void PollEvents();
    /// Draws every enabled camera by depth (done at FramePhase::Render); Window mode presents.
    void DrawFrame();

    /// The last drawn frame, row 0 at the top; false (and `out` untouched) without GL.
    bool ReadPixels(Image& out) const;
    /// Draws a frame now and writes it as PNG (temporary name, then renamed). False on failure (logged).
    bool SaveScreenshot(const std::string& path);

    const RenderStats& Stats() const { return stats_; }

private:
    struct Device;
    void HandleResize(int width, int height);

    Engine& engine_;
    RenderSettings settings_;
    RenderMode mode_;
    int width_;
    int height_;
    std::unique_ptr<Device> device_;
    std::function<void(const SDL_Event&)> eventSink_;
    Event<int, int> resized_;
    RenderStats stats_;
};

/// Writes an image as PNG through a temporary name and a rename; false on failure (logged).
bool SavePng(const Image& image, const std::string& path);

/// The renderers one camera draws this frame, back to front (also headless).
void CollectDrawOrder(Engine& engine, const Camera& camera, std::vector<Renderer*>& out);

/// Enabled cameras of the loaded scenes with active objects, by increasing depth (equal depth:
/// hierarchy order).
void CollectCameras(Engine& engine, std::vector<Camera*>& out);

}  // namespace engine
