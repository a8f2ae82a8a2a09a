/*
 * Plays the game with seeded random input and stops at the first sign that the player is stuck.
 * Run picks an action, and the action queues its input and passes through Frame, which steps the
 * engine once and then calls Check. A failed check goes to Fail, which clears the passed flag that
 * the loops and Frame test. Note keeps a short trail of events for the report. The random choices
 * share one generator, so adding, removing or reordering a draw changes what a given seed does.
 */
#include "tests/tools/monkey/monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/http.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/selectable.h"
#include "framework/core/ui_button_state.h"
#include "framework/input/collider_pointer.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "shell/popup/popup_base.h"
#include "shell/popup/popup_manager.h"
#include "tests/support/child_player.h"

namespace lumeko::testing {

namespace {

using engine::InputEvent;
using engine::Vec2;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

constexpr size_t kEventsKept = 40;
// A look reads the whole picture back, so it is not done each frame. The time spent on one colour
// is therefore measured from look to look.
constexpr int kLookEveryFrames = 15;

std::vector<engine::Scene*> Scenes(engine::Engine& engine) {
    // The popups and screen effects live in the persistent scene.
    return {&engine.ActiveScene(), &engine.PersistentScene()};
}

// Collects the enabled components of type T from both scenes. Use the pointers before the next
// step, which may destroy their objects.
template <class T>
std::vector<T*> AllActive(engine::Engine& engine) {
    std::vector<T*> found;
    for (engine::Scene* scene : Scenes(engine))
        for (int i = 0; i < scene->RootCount(); ++i)
            for (T* t : scene->Root(i)->GetComponentsInChildren<T>())
                if (t->IsActiveAndEnabled()) found.push_back(t);
    return found;
}

std::string Format(Vec2 p) {
    std::ostringstream out;
    out << '(' << std::lround(p.x) << ", " << std::lround(p.y) << ')';
    return out.str();
}

// A screen of one colour: every sampled pixel within a small distance of the first.
bool OneColour(const engine::Image& frame) {
    // A picture without pixels does not count as one colour, and pixels.front() below needs at
    // least one.
    if (frame.Empty()) return false;
    const engine::Rgba8 first = frame.pixels.front();
    // Every fourth pixel of every fourth row is enough, about one in sixteen; a detail smaller
    // than that can slip between the samples.
    for (int y = 0; y < frame.height; y += 4) {
        for (int x = 0; x < frame.width; x += 4) {
            const engine::Rgba8 p = frame.At(x, y);
            // The three channel differences are added up and alpha is ignored: 4 + 4 + 4 = 12
            // still passes as the same colour, 5 + 4 + 4 = 13 does not.
            if (std::abs(p.r - first.r) + std::abs(p.g - first.g) + std::abs(p.b - first.b) > 12) return false;
        }
    }
    return true;
}

}  // namespace

std::string MonkeyResult::Report(uint64_t seed) const {
    std::ostringstream out;
    out << "seed " << seed << ", " << eventsSent << " events, scene '" << scene << "'";
    if (!passed) out << ", failed at " << failedAt << " s: " << failure;
    if (!topPopup.empty()) out << "\npopup on top: " << topPopup;
    if (quits > 0) out << "\nthe game was quit and started again " << quits << " times";
    out << "\nlongest touch block: " << longestBlockSeconds << " s in '" << longestBlockScene << "'";
    out << "\nscenes seen:";
    for (const std::string& s : scenesSeen) out << ' ' << s;
    out << "\nlast events:\n";
    for (const std::string& e : lastEvents) out << "  " << e << '\n';
    return out.str();
}

Monkey::Monkey(TestEngine& engine, MonkeyOptions options, engine::RenderSystem* render)
    : engine_(engine), options_(options), render_(render), random_(options.seed) {}

// Seconds since Run began, on the unscaled clock, so a game that pauses by its time scale still
// uses up its limits.
double Monkey::Now() const { return engine_.Get().Time().UnscaledTime() - start_; }

MonkeyResult Monkey::Run() {
    start_ = engine_.Get().Time().UnscaledTime();
    scene_ = engine_->ActiveSceneName();
    // Check records a scene only when the name changes, so the first one is entered here.
    result_.scenesSeen.insert(scene_);
    std::uniform_real_distribution<double> chance(0, 1);
    // The clock moves only in Frame, so each branch has to step at least one frame or this loop
    // would not end.
    while (result_.passed && Now() < options_.simulatedSeconds) {
        // The child found the exit question and said yes: as a parent would, start the game again.
        if (engine_->QuitRequested()) {
            ++result_.quits;
            Note("the game quit; started again from the logo");
            // The request is withdrawn before the next pass, which would otherwise see it again
            // and count a second quit.
            engine_->CancelQuit();
            engine_->LoadScene("1.Logo");
            Frame();
            continue;
        }
        // The bands are 50% aimed at something offered, 20% taps and 15% drags anywhere, 2% two
        // fingers, 3% back key and 10% waiting. With nothing offered, the first band falls through
        // to the taps, which then make up 70%.
        const double roll = chance(random_);
        const std::vector<Target> offered = Offered();
        if (roll < 0.5 && !offered.empty()) {
            const Target& target = offered[PickTarget(offered)];
            // The scene is part of the key, so a name tried in one scene starts from zero in the
            // next. Objects of the same name within a scene share a count.
            ++aimedAt_[scene_ + '/' + target.name];
            // A tool is dragged, but a world button (a hub's activity, a back button) wants a tap.
            if (target.world && chance(random_) < 0.6) {
                Drag(target.screen, target.name, std::uniform_int_distribution<int>(5, 150)(random_));
            } else {
                Tap(target.screen, target.name);
            }
        } else if (roll < 0.7) {
            Tap(RandomScreenPoint(), "anywhere");
        } else if (roll < 0.85) {
            Drag(RandomScreenPoint(), "anywhere", std::uniform_int_distribution<int>(10, 200)(random_));
        } else if (roll < 0.87) {
            TwoFingers(RandomScreenPoint(), RandomScreenPoint(), std::uniform_int_distribution<int>(2, 60)(random_));
        } else if (roll < 0.9) {
            PressBack();
        } else {
            Idle(std::uniform_int_distribution<int>(10, 180)(random_));
        }
    }
    result_.scene = engine_->ActiveSceneName();
    // Taken again even after a failure, because a drag that fails midway still notes its release
    // after Fail has copied the list.
    result_.lastEvents.assign(events_.begin(), events_.end());
    return result_;
}

// Lists the points on the screen where a touch should find something: UI buttons, interactable
// selectables, world objects with a UserInput and colliders with pointer events. An object that
// matches two of these is listed twice and so is picked more often. Points and names are copies
// and stay usable after the object is gone.
std::vector<Monkey::Target> Monkey::Offered() const {
    std::vector<Target> offered;
    // Nothing answers while the blocker is up, so Run falls back to its other actions and time
    // goes on.
    if (ScreenEffectManager::Instance().IsTouchBlocked()) return offered;
    engine::Engine& engine = engine_.Get();
    engine::Camera* camera = Norvu::Module::ScreenEffect::FindMainCamera(engine);
    const Vec2 size = camera != nullptr ? camera->TargetSize() : Vec2{1280, 720};
    // The far edges are outside: on a width of 1280, x = 1279 counts and x = 1280 does not.
    auto onScreen = [size](Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y; };
    auto addUi = [&](engine::Object& owner) {
        if (auto at = ChildPlayer::UiScreenPoint(owner); at && onScreen(*at)) offered.push_back({*at, owner.Name(), false});
    };
    for (auto* button : AllActive<Norvu::Module::Core::UIButtonState>(engine)) addUi(button->Owner());
    for (auto* selectable : AllActive<engine::Selectable>(engine))
        if (selectable->IsInteractable()) addUi(selectable->Owner());
    if (camera != nullptr) {
        for (auto* input : AllActive<Norvu::Module::Input::UserInput>(engine)) {
            if (!ChildPlayer::CanTouch(input->Owner())) continue;
            const Vec2 at = camera->WorldToScreen(engine::Vec3(ChildPlayer::GrabPoint(input->Owner()))).XY();
            if (onScreen(at)) offered.push_back({at, input->Owner().Name(), true});
        }
        // Colliders that answer a press without a UserInput (the lawn's tiles).
        for (auto* events : AllActive<Norvu::Module::Input::ColliderPointerEvents>(engine)) {
            const auto* collider = events->Owner().GetComponent<engine::Collider2D>();
            if (collider == nullptr || !collider->Enabled()) continue;
            const Vec2 at = camera->WorldToScreen(events->Owner().Position()).XY();
            // Marked as not world, so Run taps these and does not drag from them.
            if (onScreen(at)) offered.push_back({at, events->Owner().Name(), false});
        }
    }
    return offered;
}

// Needs a list that is not empty: for no weights the distribution returns index 0, which would
// name no target.
size_t Monkey::PickTarget(const std::vector<Target>& offered) {
    // A child tries what it has not tried yet: a target aimed at n times before in this scene
    // weighs 1 / (1 + n), so a hub's every button gets its turn and the run goes deeper than the
    // first activity it finds, while nothing offered is ever left out.
    std::vector<double> weights;
    weights.reserve(offered.size());
    for (const Target& target : offered) {
        const auto tried = aimedAt_.find(scene_ + '/' + target.name);
        // Targets aimed at 0, 1 and 3 times weigh 1, 0.5 and 0.25, so their chances are 4/7, 2/7
        // and 1/7.
        weights.push_back(1.0 / (1.0 + (tried == aimedAt_.end() ? 0 : tried->second)));
    }
    return std::discrete_distribution<size_t>(weights.begin(), weights.end())(random_);
}

Vec2 Monkey::RandomScreenPoint() {
    engine::Camera* camera = Norvu::Module::ScreenEffect::FindMainCamera(engine_.Get());
    const Vec2 size = camera != nullptr ? camera->TargetSize() : Vec2{1280, 720};
    return {std::uniform_real_distribution<float>(0, size.x)(random_),
            std::uniform_real_distribution<float>(0, size.y)(random_)};
}

// Gives each mouse event a frame of its own, so a press and its release are not handled in the
// same step.
void Monkey::Send(int type, Vec2 screen) {
    QueueMouse(engine_, type, screen);
    ++result_.eventsSent;
    Frame();
}

void Monkey::Tap(Vec2 screen, const std::string& what) {
    Note("tap " + Format(screen) + " on " + what);
    Send(static_cast<int>(InputEvent::Type::MouseDown), screen);
    Idle(std::uniform_int_distribution<int>(0, 20)(random_));
    Send(static_cast<int>(InputEvent::Type::MouseUp), screen);
}

// Takes one press, up to the given number of moves and one release, a frame each. The path is not
// held within the screen, so the finger may wander off its edge.
void Monkey::Drag(Vec2 from, const std::string& what, int frames) {
    Note("drag " + Format(from) + " " + what + " for " + std::to_string(frames) + " frames");
    Send(static_cast<int>(InputEvent::Type::MouseDown), from);
    // A wandering finger: a heading that turns a little each frame, now and then aiming at a
    // random spot of the screen (where a tool's target may be).
    float heading = std::uniform_real_distribution<float>(0, 6.2832f)(random_);
    const float speed = std::uniform_real_distribution<float>(3, 25)(random_);
    Vec2 at = from;
    Vec2 aim = RandomScreenPoint();
    const bool aiming = std::uniform_real_distribution<float>(0, 1)(random_) < 0.5f;
    for (int i = 0; i < frames && result_.passed; ++i) {
        if (aiming) {
            const Vec2 to{aim.x - at.x, aim.y - at.y};
            const float length = std::sqrt(to.x * to.x + to.y * to.y);
            // At speed 10 and an aim 30 to the right, two steps of 10 are made; then the distance
            // is no longer above 10 and the finger creeps by 1 along its heading. Once it has
            // crept further than 10 away, a full step brings it back. The test also keeps a length
            // of zero out of the division.
            if (length > speed) at = {at.x + to.x / length * speed, at.y + to.y / length * speed};
            else at = {at.x + std::cos(heading), at.y + std::sin(heading)};  // keep moving a little
        } else {
            heading += std::uniform_real_distribution<float>(-0.4f, 0.4f)(random_);
            at = {at.x + std::cos(heading) * speed, at.y + std::sin(heading) * speed};
        }
        Send(static_cast<int>(InputEvent::Type::MouseMove), at);
    }
    Note("release " + Format(at));
    // Sent even when the loop ended early, so that each press has its release queued.
    Send(static_cast<int>(InputEvent::Type::MouseUp), at);
}

void Monkey::TwoFingers(Vec2 first, Vec2 second, int frames) {
    Note("two fingers " + Format(first) + " " + Format(second) + " for " + std::to_string(frames) + " frames");
    // Puts both fingers into one raw frame, so the game sees them together. The ids start at 1 on
    // each call, which ties moves and releases to the same two fingers; the pair counts as one
    // event.
    auto touches = [&](InputEvent::Type type, Vec2 offset) {
        std::vector<InputEvent> frame;
        int64_t finger = 1;
        for (Vec2 at : {first, second}) {
            InputEvent e;
            e.type = type;
            e.finger = finger++;
            e.position = {at.x + offset.x, at.y + offset.y};
            frame.push_back(e);
        }
        engine::Input::Get(engine_.Get()).Script().RawFrame(std::move(frame));
        ++result_.eventsSent;
        Frame();
    };
    touches(InputEvent::Type::TouchDown, {});
    // The offset is counted from the starting points, not from the last move: in frame 10 both
    // fingers are 30 to the right and 20 down in y. They keep their distance, and the release uses
    // the offset of the last planned move.
    for (int i = 1; i <= frames && result_.passed; ++i)
        touches(InputEvent::Type::TouchMove, {static_cast<float>(i) * 3, static_cast<float>(i) * -2});
    touches(InputEvent::Type::TouchUp, {static_cast<float>(frames) * 3, static_cast<float>(frames) * -2});
}

void Monkey::PressBack() {
    Note("back key");
    // Down and up go into separate frames, as with the mouse.
    for (bool down : {true, false}) {
        QueueBackKey(engine_, down);
        ++result_.eventsSent;
        Frame();
    }
}

void Monkey::Idle(int frames) {
    for (int i = 0; i < frames && result_.passed; ++i) Frame();
}

void Monkey::Frame() {
    // After a failure the game stands still at the frame that failed, while the rest of the
    // current action runs out without effect.
    if (!result_.passed) return;
    // Network answers arrive at a fixed point of the frame; give those in flight a moment, as the
    // fixed-step runs of the game do.
    if (auto* http = engine_->FindService<engine::HttpClient>(); http != nullptr && http->Pending() > 0) http->Wait(2);
    engine_.Step();
    Check();
}

void Monkey::Check() {
    const double now = Now();
    const std::string& scene = engine_->ActiveSceneName();
    // Comes before the limits below, so that the first frame of a new scene is not charged with
    // the time spent in the old one.
    if (scene != scene_) {
        Note("scene " + scene);
        scene_ = scene;
        sceneSince_ = now;
        result_.scenesSeen.insert(scene);
    }
    if (ScreenEffectManager::Instance().IsTouchBlocked()) {
        // A negative value means that the blocker is down. The count runs on across a scene
        // change: up at 12 s and still up at 15.5 s gives 3.5 s, credited to the scene active at
        // that moment.
        if (blockedSince_ < 0) blockedSince_ = now;
        if (now - blockedSince_ > result_.longestBlockSeconds) {
            result_.longestBlockSeconds = now - blockedSince_;
            result_.longestBlockScene = scene;
        }
        if (now - blockedSince_ > options_.blockedLimitSeconds)
            return Fail("the touch blocker has been up for " + std::to_string(now - blockedSince_) + " s");
    } else {
        blockedSince_ = -1;
    }
    // Only a change of name restarts this count, so loading the same scene again does not.
    if (now - sceneSince_ > options_.stuckLimitSeconds)
        return Fail("no input has left the scene in " + std::to_string(now - sceneSince_) + " s");
    // The null test comes first, so without a render system no looks are counted and this check is
    // off.
    if (render_ != nullptr && ++framesSinceLook_ >= kLookEveryFrames) {
        framesSinceLook_ = 0;
        engine::Image frame;
        // A failed read ends the streak just as a picture with several colours does, so the limit
        // needs an unbroken row of one-colour looks.
        if (render_->ReadPixels(frame) && OneColour(frame)) {
            if (oneColourSince_ < 0) oneColourSince_ = now;
            if (now - oneColourSince_ > options_.oneColourLimitSeconds)
                return Fail("the screen has been one colour for " + std::to_string(now - oneColourSince_) + " s");
        } else {
            oneColourSince_ = -1;
        }
    }
}

// Records the state at the moment of failure. Clearing passed is what stops the run: Frame does
// nothing more and the loops end.
void Monkey::Fail(const std::string& why) {
    if (const auto* top = Norvu::Module::Popup::PopupManager::Instance().Top()) result_.topPopup = top->Owner().Name();
    result_.passed = false;
    result_.failure = why;
    result_.failedAt = Now();
    result_.scene = engine_->ActiveSceneName();
    result_.lastEvents.assign(events_.begin(), events_.end());
}

void Monkey::Note(const std::string& event) {
    std::ostringstream line;
    // The time is cut, not rounded, to hundredths: 12.349 becomes 1234 and prints as 12.34. The
    // scene name comes from the engine, so a note about a scene change already carries the new
    // name.
    line << "t=" << static_cast<int>(Now() * 100) / 100.0 << " [" << engine_->ActiveSceneName() << "] " << event;
    events_.push_back(line.str());
    // The oldest entry goes first, leaving the events that led up to the end.
    if (events_.size() > kEventsKept) events_.pop_front();
}

}  // namespace lumeko::testing
