/*
 * Tests the shared behaviour of objects that are held or touched: growing on a press, snapping
 * back on a release, and keeping track of what they are in contact with. Input events and contact
 * callbacks are invoked directly rather than coming from a pointer or the physics, so each test
 * controls their exact order. Tool records the hooks it receives, and its list of calls is
 * compared as a sequence. Engine steps are needed where objects start up or tweens have to
 * advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/contact.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/user_input.h"
#include "game/core/common_object.h"
#include "tests/support/test_engine.h"

namespace {

using lumeko::testing::TestEngine;
using Norvu::Module::Input::UserInput;

// The value has to match layerOver and differ from the layer 3 given to the wall; the tests depend
// on nothing else about it.
constexpr int kTarget = 8;

/// Records the hooks a tool runs.
class Tool : public CommonControlObject {
public:
    std::vector<std::string> calls;
    void OnPressedAdditional() override { calls.push_back("pressed"); }
    void OnReleasedAdditional() override { calls.push_back("released"); }
    void OnCollisionAdditional() override { calls.push_back("over"); }
    void OnCollisionExitAdditional() override { calls.push_back("left"); }
};

class CommonObjectTest : public ::testing::Test {
protected:
    // The input component goes on before the tool, and a step runs before the tool is handed out,
    // because the tests rely on tool.userInput, which nothing here assigns.
    Tool& MakeTool() {
        engine::Object& obj = engine_->CreateObject("tool");
        auto& input = obj.AddComponent<UserInput>();
        input.useClick = true;
        input.useDrag = true;
        auto& tool = obj.AddComponent<Tool>();
        tool.layerOver = kTarget;
        engine_.Step();
        return tool;
    }
    engine::Object& Other(const char* name, int layer = kTarget) {
        engine::Object& o = engine_->CreateObject(name);
        o.SetLayer(layer);
        return o;
    }
    // Fills in the touching object and its layer, which is enough for the tracking checks below.
    static engine::Contact2D Touch(engine::Object& other) {
        engine::Contact2D c;
        c.otherObject = &other;
        c.otherLayer = other.Layer();
        return c;
    }
    TestEngine engine_;
};

TEST_F(CommonObjectTest, PressGrowsOverAFifthOfASecondAndReleaseSnapsBackCuttingSlides) {
    Tool& tool = MakeTool();
    ASSERT_TRUE(tool.userInput);
    engine::tween::MoveX(engine_->Tweens(), tool.Owner(), 5, 2);  // a slide-in still running
    tool.userInput->onPress.Invoke(tool.userInput.Get());
    EXPECT_TRUE(tool.isPressed);
    engine_.Step(6);  // 0.1 s: halfway through the growth
    const float mid = tool.Owner().LocalScale().x;
    EXPECT_GT(mid, 1.0f);
    EXPECT_LT(mid, 1.1f);
    // 0.1 s and 0.15 s make 0.25 s, past the end of the 0.2 s growth, so the scale must rest at
    // exactly 1.1. The z scale must not have grown.
    engine_.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(tool.Owner().LocalScale().x, 1.1f);
    EXPECT_FLOAT_EQ(tool.Owner().LocalScale().z, 1.0f);
    tool.userInput->onRelease.Invoke(tool.userInput.Get());
    // The position is taken right after the release. The slide was due to run for 2 s, so if it
    // had survived, the next two steps would move x on.
    const float xAtRelease = tool.Owner().Position().x;
    engine_.Step(2);
    EXPECT_FLOAT_EQ(tool.Owner().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(tool.Owner().Position().x, xAtRelease) << "the slide is cut at the release";
    EXPECT_EQ(tool.calls, (std::vector<std::string>{"pressed", "released"}));
}

TEST_F(CommonObjectTest, InactivateReleasedRunsTheReleaseOnAToolNotHeld) {
    Tool& tool = MakeTool();
    // With true, the release hook runs even though no press came before it. The call with false
    // further down adds no hook, and the input stays disabled until Activate.
    tool.Inactivate(true);
    EXPECT_FALSE(tool.userInput->Enabled());
    EXPECT_EQ(tool.calls, (std::vector<std::string>{"released"}));
    tool.Inactivate(false);
    EXPECT_EQ(tool.calls.size(), 1u);
    tool.Activate();
    EXPECT_TRUE(tool.userInput->Enabled());
}

TEST_F(CommonObjectTest, FirstTouchingTargetWinsUntilItAloneSeparates) {
    Tool& tool = MakeTool();
    engine::Object& a = Other("a");
    engine::Object& b = Other("b");
    engine::Object& wall = Other("wall", 3);
    tool.OnContactStay(Touch(a));
    EXPECT_FALSE(tool.isOver) << "a tool not held registers nothing";
    tool.userInput->onPress.Invoke(tool.userInput.Get());
    tool.OnContactStay(Touch(wall));
    EXPECT_FALSE(tool.isOver) << "another layer";
    tool.OnContactStay(Touch(a));
    // "b" touches while "a" is already recorded, so it neither replaces it nor runs the hook
    // again; "over" appears once in the final list.
    tool.OnContactStay(Touch(b));
    EXPECT_EQ(tool.overObject.Get(), &a);
    // "b" is not the recorded object, so its separation changes nothing.
    tool.OnContactExit(Touch(b));
    EXPECT_TRUE(tool.isOver);
    tool.userInput->onRelease.Invoke(tool.userInput.Get());
    EXPECT_TRUE(tool.isOver) << "releasing does not clear it";
    // Contacts are taken up only while the tool is held, but the recorded object's separation
    // still counts after the release. That is why "left" comes after "released".
    tool.OnContactExit(Touch(a));
    EXPECT_FALSE(tool.isOver);
    EXPECT_FALSE(tool.overObject);
    EXPECT_EQ(tool.calls, (std::vector<std::string>{"pressed", "over", "released", "left"}));
}

TEST_F(CommonObjectTest, NonControlObjectTracksWithoutBeingHeld) {
    engine::Object& head = engine_->CreateObject("head");
    auto& inner = head.AddComponent<CommonNonControlObject>();
    inner.layerOver = kTarget;
    engine_.Step();
    engine::Object& a = Other("a");
    // No press comes before this contact, which a control object would have ignored.
    inner.OnContactStay(Touch(a));
    EXPECT_TRUE(inner.IsOver());
}

TEST_F(CommonObjectTest, CollisionObjectKeepsTouchOrderAndCallsBack) {
    engine::Object& bin = engine_->CreateObject("bin");
    auto& collision = bin.AddComponent<CollisionObject>();
    collision.layerOver = kTarget;
    int added = 0, removed = 0;
    collision.actionAdd = [&added] { ++added; };
    collision.actionRemove = [&removed] { ++removed; };
    engine::Object& a = Other("a");
    engine::Object& b = Other("b");
    collision.OnContactStay(Touch(a));
    collision.OnContactStay(Touch(b));
    collision.OnContactStay(Touch(a));  // every step of a contact calls back again
    // The repeated contact of "a" calls actionAdd a third time but neither adds a second entry nor
    // moves "a" to the end. The order stays a, b, so GetLast gives "b".
    ASSERT_EQ(collision.listOver.size(), 2u);
    EXPECT_EQ(collision.GetLast(), &b);
    EXPECT_EQ(added, 3);
    collision.OnContactExit(Touch(b));
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(collision.GetLast(), &a);
    // An exit for an object that is not listed is ignored and must not call actionRemove.
    collision.OnContactExit(Touch(b));  // not in the list any more
    EXPECT_EQ(removed, 1);
    collision.OnContactExit(Touch(a));
    // An empty list gives a null pointer, so users of GetLast have to check for it.
    EXPECT_EQ(collision.GetLast(), nullptr);
}

}  // namespace
