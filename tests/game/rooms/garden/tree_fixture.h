/*
 * Gives the tree tests one object that holds the engine, the device and the simulated finger,
 * looks up the live scene's parts on demand and passes the gestures on to tree_play with that same
 * finger. Open has to come first, because the accessors dereference the scene instance without a
 * check.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "framework/input/user_input.h"
#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/garden/tree_scene.h"
#include "game/rooms/garden/tree_scissors.h"
#include "game/rooms/garden/tree_tools.h"
#include "tests/game/rooms/garden/tree_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The tree scene, real, in a headless engine with the data folder, the null audio device and a
/// fresh preference store; "garden_contents" is a bare stand-in unless the real hubs are asked
/// for. The gestures play each step the way a child does.
class TreeTest : public ::testing::Test {
protected:
    // Only registers scenes; nothing is loaded until Open, so a test can prepare its state in
    // between.
    explicit TreeTest(bool withHub = false) : device_(engine_, "tree"), child(engine_) {
        RegisterTreeScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        else
            engine_->RegisterScene(TreeScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("stand_in"); });
    }

    /// Loads the scene and runs until touch is free.
    void Open() {
        engine_.LoadNow(TreeScene::kSceneName);
        engine_.StepSeconds(1.05);
        ASSERT_TRUE(child.WaitForTouch());
    }
    // Looked up on each call, so the reference is not kept across a reload of the scene.
    TreeScene& Scene() { return *TreeScene::Instance(); }
    TreeScissors& Scissors() { return *Scene().scissors; }
    const engine::BezierPath& Curve() { return *Scissors().Curve(); }
    engine::Vec2 CurveAt(float t) { return tree_play::CurveAt(t); }
    // TREE_INDEX picks the line of the current shape. It must be a valid index into the list, and
    // that line must have a "start" child, since both are dereferenced.
    engine::Object& StartMarker() {
        return *Scene().listTreeLine[static_cast<std::size_t>(DataMNG::TREE_INDEX)]->Owner().Find("start");
    }
    // A tool without a UserInput component counts as off.
    static bool InputOn(const engine::Component& tool) {
        auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }
    // An item counts as taken when it is gone, has no box collider or has its box switched off.
    static bool Taken(const engine::Ref<engine::Object>& item) {
        auto* box = item ? item->GetComponent<engine::BoxCollider2D>() : nullptr;
        return box == nullptr || !box->Enabled();
    }
    bool SceneIs(const std::string& name) { return engine_->ActiveSceneName() == name; }
    // An empty entry counts as cut, so the number does not drop when a cut leaf is destroyed: one
    // empty entry and two flagged leaves give 3.
    int CutCount() {
        int n = 0;
        for (const auto& leaf : Scene().listLeafCut)
            n += (!leaf || leaf->_isCut) ? 1 : 0;
        return n;
    }

    void SnapScissors() { tree_play::SnapScissors(child); }
    void CutAlong(float from, float to, float step = 0.004f) { tree_play::CutAlong(child, from, to, step); }
    void CutShape() { tree_play::CutShape(child); }
    static engine::Vec2 Aim(engine::Vec2 target, engine::Vec2 grab, const engine::Object& part) {
        return tree_play::Aim(target, grab, part);
    }
    bool BinIn() { return tree_play::BinIn(); }
    void BinItem(const engine::Ref<engine::Object>& item) { tree_play::BinItem(child, item); }
    static constexpr float kLaneY = tree_play::kLaneY;
    void BinAll() { tree_play::BinAll(child); }
    void BlowAll() { tree_play::BlowAll(child); }

    // Declared before the device and the child, which are both built from it; members are
    // initialised in this order.
    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
};

}  // namespace lumeko::testing
