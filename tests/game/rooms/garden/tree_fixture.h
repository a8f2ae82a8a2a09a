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
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The tree scene, real, in a headless engine with the data folder, the null audio device and a
/// fresh preference store; "garden_contents" is a bare stand-in unless the real hubs are asked
/// for. The gestures play each step the way a child does.
class TreeTest : public ::testing::Test {
protected:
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
    TreeScene& Scene() { return *TreeScene::Instance(); }
    TreeScissors& Scissors() { return *Scene().scissors; }
    const engine::BezierPath& Curve() { return *Scissors().Curve(); }
    engine::Vec2 CurveAt(float t) { return Curve().PointAt(t, 500).XY(); }
    engine::Object& StartMarker() {
        return *Scene().listTreeLine[static_cast<std::size_t>(DataMNG::TREE_INDEX)]->Owner().Find("start");
    }
    static bool InputOn(const engine::Component& tool) {
        auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }
    static bool Taken(const engine::Ref<engine::Object>& item) {
        auto* box = item ? item->GetComponent<engine::BoxCollider2D>() : nullptr;
        return box == nullptr || !box->Enabled();
    }
    bool SceneIs(const std::string& name) { return engine_->ActiveSceneName() == name; }
    int CutCount() {
        int n = 0;
        for (const auto& leaf : Scene().listLeafCut)
            n += (!leaf || leaf->_isCut) ? 1 : 0;
        return n;
    }

    /// Waits for step 1's scissors, carries them onto the shape's start marker and waits until
    /// they have snapped onto the curve and listen again.
    void SnapScissors() {
        ASSERT_TRUE(child.WaitForInput(Scissors().Owner()));
        // The snap drops the press on the way, so the carry ends early.
        ASSERT_TRUE(child.Press(Scissors().Owner()));
        child.MoveTo(StartMarker().Position().XY());
        child.HoldSteps();
        child.Release();
        ASSERT_TRUE(child.WaitUntil([this] { return Scissors()._step == 1; }));
        ASSERT_TRUE(child.WaitForInput(Scissors().Owner()));
    }
    /// Presses the snapped scissors and runs the finger along the curve from `from` to `to`.
    void CutAlong(float from, float to, float step = 0.004f) {
        ASSERT_TRUE(child.Press(Scissors().Owner()));
        for (float t = from; t <= to + 1e-6f; t += step)
            if (!child.MoveTo(CurveAt(t), 0.2f))
                break;
        child.Release();
    }
    /// Step 1 whole: snap, then cut the curve to its end.
    void CutShape() {
        ASSERT_NO_FATAL_FAILURE(SnapScissors());
        ASSERT_NO_FATAL_FAILURE(CutAlong(0, 1));
        ASSERT_TRUE(child.WaitUntil([this] { return Scene().nStep == 2; }));
    }
    /// The pointer for a tool grabbed at `grab` whose point `part` should reach `target`.
    static engine::Vec2 Aim(engine::Vec2 target, engine::Vec2 grab, const engine::Object& part) {
        return target + (grab - part.Position().XY());
    }
    /// The bin stands where it slides in to.
    bool BinIn() {
        const InOutObject& slide = *Scene().bin->_inOut;
        return std::abs(Scene().bin->Owner().Position().x - (slide._posOrg.x - slide.movingDistance)) < 0.01f;
    }
    /// Presses the tongs and brings their tip onto `item` from above the trash (so it meets no
    /// other item on the way) until it is held, then over the bin the same way, and lets go.
    void BinItem(const engine::Ref<engine::Object>& item) {
        TreeTongs& tongs = *Scene().tongs;
        ASSERT_TRUE(child.Press(tongs.Owner()));
        engine::Object& tip = tongs._collisionTrash->Owner();
        const engine::Vec2 grab = child.Pointer() - tip.Position().XY();
        const engine::Vec2 at = item->Position().XY();
        ASSERT_TRUE(child.MoveAlong(
            {engine::Vec2{tip.Position().x, kLaneY} + grab, engine::Vec2{at.x, kLaneY} + grab, at + grab}));
        ASSERT_TRUE(child.WaitUntil([&tongs] { return tongs._isHaving; }));
        ASSERT_EQ(tongs.trash.Get(), item.Get()) << "took " << tongs.trash->Name();
        ASSERT_TRUE(child.WaitUntil([this] { return BinIn(); }));
        const engine::Vec2 bin = Scene().bin->Owner().Position().XY() + engine::Vec2{0, 0.4f};
        ASSERT_TRUE(child.MoveAlong(
            {engine::Vec2{at.x, kLaneY} + grab, engine::Vec2{bin.x, kLaneY} + grab, bin + grab}));
        child.HoldSteps();
        child.Release();
    }
    /// Where the tongs' tip passes over the trash.
    static constexpr float kLaneY = -1.3f;
    /// Step 2 whole: every trash item into the bin.
    void BinAll() {
        ASSERT_TRUE(child.WaitForInput(Scene().tongs->Owner()));
        ASSERT_TRUE(child.WaitUntil([this] { return !Scene().StepSequence().IsActive(); }));
        for (const auto& item : Scene().listTrash)
            ASSERT_NO_FATAL_FAILURE(BinItem(item));
    }
    /// Step 3 whole: the blower held and taken over every leaf still on the ground.
    void BlowAll() {
        TreeAirblower& blower = *Scene().airblower;
        ASSERT_TRUE(
            child.WaitUntil([this] { return Scene().nStep == 3 && !Scene().StepSequence().IsActive(); }));
        ASSERT_TRUE(child.Press(blower.Owner()));
        engine::Object& nozzle = blower.collisionInner->Owner();
        for (const auto& leaf : Scene().listLeafFallen) {
            if (Taken(leaf))
                continue;
            if (!child.MoveTo(Aim(leaf->Position().XY(), child.Pointer(), nozzle)))
                break;
            child.HoldSteps();
        }
        child.Release();
    }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
};

}  // namespace lumeko::testing
