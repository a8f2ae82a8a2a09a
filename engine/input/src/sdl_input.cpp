/*
 * Connects SDL to the input service by translating each SDL event into at most one InputEvent.
 * AttachSdlInput() installs three callbacks: the render system's event sink translates and pushes,
 * the poll hook makes the render system read its pending events at the start of the input frame,
 * and the text handler switches SDL text input. Events thus travel from PollEvents() through the
 * sink into Input's queue before that frame's snapshot is built. Translation keeps no state of its
 * own; sizes are passed in with each call.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {

// The three range tests rely on letters, digits and F1 to F12 being consecutive and in the same
// order in both SDL and Key: SDLK_c is SDLK_a + 2 and so gives Key::C. Inserting a value inside
// one of those runs in Key would shift the mapping.
Key ToKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        default: return Key::Unknown;
    }
}

// Extra buttons give no value, since Input's button arrays have room for just the three in
// MouseButton.
std::optional<MouseButton> ToButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

// Scales window coordinates to target pixels and flips y. With a 1280x720 window and a 2560x1440
// target, (100, 50) becomes (200, 1340). A window size of 0 falls back to the target size, which
// makes the scale 1.
Vec2 MousePixels(int x, int y, const SdlInputSpace& s) {
    const float ww = s.windowWidth > 0 ? static_cast<float>(s.windowWidth) : static_cast<float>(s.targetWidth);
    const float wh = s.windowHeight > 0 ? static_cast<float>(s.windowHeight) : static_cast<float>(s.targetHeight);
    const float sx = ww > 0 ? static_cast<float>(s.targetWidth) / ww : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(s.targetHeight) / wh : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(s.targetHeight) - static_cast<float>(y) * sy};
}

// SDL reports fingers as fractions of the window, from 0 to 1 with y down, so the window size is
// not needed: y 0.25 on a 720 pixel high target gives 540.
Vec2 FingerPixels(float x, float y, const SdlInputSpace& s) {
    return {x * static_cast<float>(s.targetWidth), (1.0f - y) * static_cast<float>(s.targetHeight)};
}

}  // namespace

std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, const SdlInputSpace& space) {
    using T = InputEvent::Type;
    InputEvent e;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;  // the finger events carry it
            e.type = T::MouseMove;
            e.position = MousePixels(event.motion.x, event.motion.y, space);
            return e;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A touch would otherwise count twice, once as a finger and once as a left click.
            if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            const auto button = ToButton(event.button.button);
            if (!button) return std::nullopt;
            e.type = event.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
            e.button = *button;
            e.position = MousePixels(event.button.x, event.button.y, space);
            return e;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            // SDL negates the wheel values when the system scrolls in the flipped direction;
            // multiplying by -1 restores the usual sign.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            e.type = T::MouseWheel;
            e.position = {static_cast<float>(event.wheel.x) * flip, static_cast<float>(event.wheel.y) * flip};
            return e;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            e.type = event.type == SDL_FINGERDOWN ? T::TouchDown : event.type == SDL_FINGERUP ? T::TouchUp : T::TouchMove;
            e.finger = static_cast<int64_t>(event.tfinger.fingerId);
            e.position = FingerPixels(event.tfinger.x, event.tfinger.y, space);
            return e;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Holding a key makes SDL send further key downs; dropping them leaves the first press
            // and the release.
            if (event.key.repeat != 0) return std::nullopt;
            e.key = ToKey(event.key.keysym.sym);
            if (e.key == Key::Unknown) return std::nullopt;
            e.type = event.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
            return e;
        case SDL_TEXTINPUT:
            e.type = T::Text;
            // Copied into a string, because the event waits in the queue after SDL's own buffer
            // may have been reused.
            e.text = event.text.text;
            return e;
        case SDL_TEXTEDITING:
            e.type = T::Composition;
            e.text = event.edit.text;
            e.start = event.edit.start;
            e.length = event.edit.length;
            return e;
        case SDL_APP_WILLENTERBACKGROUND: e.type = T::Pause; return e;
        case SDL_APP_DIDENTERFOREGROUND: e.type = T::Resume; return e;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // One user action can raise several of these window events; Input drops a Pause or
                // Resume that changes nothing.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST: e.type = T::Pause; return e;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: e.type = T::Resume; return e;
                default: return std::nullopt;
            }
        default: return std::nullopt;
    }
}

// The sink keeps references to both arguments, so they must outlive its use. Attaching again
// replaces the callbacks.
void AttachSdlInput(Input& input, RenderSystem& render) {
    render.SetEventSink([&input, &render](const SDL_Event& event) {
        SdlInputSpace space{render.Width(), render.Height(), 0, 0};
        // Sizes are read for each event, so a resize takes effect at once. If no window has this
        // id they stay 0 and the target size is used.
        if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID))
            SDL_GetWindowSize(window, &space.windowWidth, &space.windowHeight);
        if (auto e = TranslateSdlEvent(event, space)) input.Push(std::move(*e));
    });
    input.SetPollHook([&engine = input.GetEngine()] {
        // Looked up each time: the render service may be replaced. Its own poll later in the
        // frame then finds the queue empty.
        if (auto* r = engine.FindService<RenderSystem>()) r->PollEvents();
    });
    input.SetTextInputHandler([](bool active) {
        // Text input may be toggled while SDL's video part is not running, as in a run without a
        // window; SDL is then left alone.
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
        if (active) SDL_StartTextInput();
        else SDL_StopTextInput();
    });
    // Queued like other events, so MousePresent() turns true at the next BeginFrame() without
    // waiting for the mouse to move.
    InputEvent presence;
    presence.type = InputEvent::Type::MousePresence;
    presence.down = true;
    input.Push(presence);
}

}  // namespace engine
