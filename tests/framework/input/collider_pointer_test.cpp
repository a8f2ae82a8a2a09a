/*
 * Checks which enter, exit and down events a world collider receives as a pointer moves over it,
 * with and without UI in the way. Each tile is a box collider with a recorder whose listeners
 * append its name and the event to the fixture's shared log. A test scripts a tap or drag in world
 * positions, steps the engine past its end and compares the whole log, so order and absence of
 * events count as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "framework/input/collider_pointer.h"
#include "tests/framework/input/input_fixture.h"

namespace lumeko::testing {
namespace {

using Log = std::vector<std::string>;
using engine::PointerKind;

using Recorder = Norvu::Module::Input::ColliderPointerEvents;

class ColliderPointerTest : public InputTest {
protected:
    Recorder& MakeTile(const std::string& name, engine::Vec2 at) {
        engine::Object& object = engine_->CreateObject(name);
        object.SetPosition(engine::Vec3(at));
        object.AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 1});
        Recorder& r = object.AddComponent<Recorder>();
        // The name is captured by value because the listeners outlive this call, while the
        // parameter may refer to a temporary made from a literal.
        r.onPointerEnter.AddListener([this, name] { log_.push_back(name + ":enter"); });
        r.onPointerExit.AddListener([this, name] { log_.push_back(name + ":exit"); });
        r.onPointerDown.AddListener([this, name] { log_.push_back(name + ":down"); });
        return r;
    }
};

TEST_F(ColliderPointerTest, APointerDraggedAcrossTwoCollidersEntersPressesAndLeavesEach) {
    MakeTile("a", {0, 0});
    MakeTile("b", {3, 0});
    // The finger is gone once lifted; the mouse stays over b.
    const struct {
        PointerKind kind;
        Log expected;
    } cases[] = {
        {PointerKind::Touch, {"a:enter", "a:down", "a:exit", "b:enter", "b:exit"}},
        {PointerKind::Mouse, {"a:enter", "a:down", "a:exit", "b:enter"}},
    };
    for (const auto& c : cases) {
        Script().Drag({0, 0}, {{3, 0}}, 10, c.kind);
        engine_.Step(16);
        EXPECT_EQ(TakeLog(), c.expected);
    }
}

TEST_F(ColliderPointerTest, NoCallbackOverUiOrForADisabledHandlerAndAPressReachesOnlyTheColliderUnderIt) {
    Recorder& a = MakeTile("a", {0, 0});
    MakeTile("b", {3, 0});
    engine::Canvas& canvas = engine::CreateCanvas(*engine_, "canvas");
    engine::CreateEventSystem(*engine_);
    // At the canvas centre, over a at the world origin: the touch blocker's case.
    engine::UiImage& blocker =
        engine::CreateImage(canvas.Owner(), "blocker", {200, 200}, engine::Color::White());
    blocker.SetRaycastTarget(true);
    Script().Tap({0, 0});
    engine_.Step(4);
    EXPECT_EQ(TakeLog(), Log{});
    // The image stays in place and merely stops taking raycasts, so from here on the silence of a
    // comes from its disabled handler and not from the UI.
    blocker.SetRaycastTarget(false);
    a.SetEnabled(false);
    Script().Tap({0, 0});
    Script().Tap({3, 0});
    engine_.Step(8);
    EXPECT_EQ(TakeLog(), (Log{"b:enter", "b:down", "b:exit"}));
}

}  // namespace
}  // namespace lumeko::testing
