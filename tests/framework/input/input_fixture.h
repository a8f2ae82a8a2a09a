/*
 * Shared base for the input tests: it sets up a headless screen and a camera, and turns scripted
 * pointer input into a log that tests compare. Scripted world positions pass through the camera to
 * become screen positions, the input manager presses the targets found there, and their listeners
 * append to the log or count drags. Call MakeTarget first, then script input, step the engine and
 * take the log.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "framework/input/input_manager.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// A headless 1920 x 1080 screen, a main camera at the origin and targets whose events go to one log.
class InputTest : public ::testing::Test {
protected:
    using Manager = Norvu::Module::Input::InputManager;
    using Target = Norvu::Module::Input::UserInput;

    void SetUp() override {
        engine::RenderSettings settings;
        settings.mode = engine::RenderMode::Headless;
        settings.width = 1920;
        settings.height = 1080;
        render_ = &engine::RenderSystem::Install(*engine_, settings);
        engine_->RegisterScene("input", [](engine::Scene&) {});
        engine_.LoadNow("input");
        engine::Object& cam = engine_->CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        camera_ = &cam.AddComponent<engine::Camera>();
        // Half the visible height in world units. At 1920 x 1080 the half width is 5 * 16 / 9,
        // about 8.89, so positions scripted within those limits are on screen.
        camera_->SetOrthographicSize(5);
        // Lets Tap and Drag take world positions. Touches given frame by frame carry screen
        // positions, so those tests convert with the camera themselves.
        Script().SetWorldToScreen([this](engine::Vec2 w) { return camera_->WorldToScreen(engine::Vec3(w)).XY(); });
    }

    engine::ScriptedInput& Script() { return engine::Input::Get(*engine_).Script(); }
    Manager& Input() { return Manager::Instance(); }

    /// A draggable circle target of radius 0.5 at `at` with a sprite of that sorting order.
    Target& MakeTarget(const std::string& name, engine::Vec2 at, int order, bool drag = true) {
        engine::Object& object = engine_->CreateObject(name);
        // Built inactive and activated last, so that the target registers with its collider,
        // sorting order and flags already in place. The order matters most, as it is read at
        // registration and not again at each press.
        object.SetActive(false);
        object.SetPosition(engine::Vec3(at));
        object.AddComponent<engine::SpriteRenderer>().SetSortingOrder(order);
        object.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
        Target& target = object.AddComponent<Target>();
        target.useClick = true;
        target.useDrag = drag;
        target.onPress.AddListener([this, name](Target*) { log_.push_back(name + ":press"); });
        target.onRelease.AddListener([this, name](Target* t) {
            // Read inside the event because the flag is reset once the release is over.
            log_.push_back(name + ":release" + (t->IsEnter ? "(in)" : "(out)"));
        });
        target.onDrag.AddListener([this, name](Target*) { ++drags_[name]; });
        object.SetActive(true);
        return target;
    }
    // Hands over the events and leaves the log empty, so each check sees only what happened since
    // the previous one.
    std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }
    static engine::Vec2 Pos(const Target& t) { return t.Owner().Position().XY(); }

    TestEngine engine_;
    engine::RenderSystem* render_ = nullptr;
    engine::Camera* camera_ = nullptr;
    std::vector<std::string> log_;
    std::map<std::string, int> drags_;
};

}  // namespace lumeko::testing
