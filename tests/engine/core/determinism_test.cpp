/*
 * Runs the same small random scene twice and compares a text description of where it ended. Random
 * draws, routines, tweens and delayed destruction all feed into the result, so a change in their
 * order between runs would show up as different text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/engine.h"
#include "engine/routine/routine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"
#include "tests/support/test_engine.h"

namespace tw = engine::tween;

namespace {

// Wanders with random hops (seeded), spawning and destroying children as it goes.
class Wanderer final : public engine::Component {
protected:
    void OnStart() override { StartRoutine(Wander()); }
    void OnFrame() override {
        if (GetEngine().RandomRange(0, 10) == 0) {
            engine::Object& spark = Owner().CreateChild("spark");
            tw::ShakePosition(GetEngine().Tweens(), spark, 0.3f, 0.5f);
            GetEngine().Destroy(&spark, 0.5f);
        }
    }

private:
    engine::Routine Wander() {
        for (;;) {
            // Elements of a braced list are evaluated left to right, so x is always drawn before
            // y. Function arguments would not guarantee that order.
            const engine::Vec3 to{GetEngine().RandomRange(-6.0f, 6.0f), GetEngine().RandomRange(-3.0f, 3.0f), 0};
            auto& tweens = GetEngine().Tweens();
            tw::Sequence(tweens)
                .Append(tw::Jump(tweens, Owner(), to, 1, 1, 0.4f))
                .Join(tw::PunchScale(tweens, Owner(), {0.2f, 0.2f, 0}, 0.4f));
            // Without this suspension the endless loop would never return to the engine. The wait
            // can be shorter than the 0.4 s tweens, so consecutive sequences may overlap on the
            // same object.
            co_await engine::WaitSeconds(GetEngine().RandomRange(0.3f, 0.7f));
        }
    }
};

std::string RunAndDescribe() {
    // Each run gets a fresh engine and so starts from the same random state; all five wanderers
    // draw from that one stream.
    lumeko::testing::TestEngine engine;
    for (int i = 0; i < 5; ++i) engine->CreateObject("w" + std::to_string(i)).AddComponent<Wanderer>();
    engine.StepSeconds(5.0);
    std::ostringstream out;
    for (int i = 0; i < engine->ActiveScene().RootCount(); ++i) {
        const engine::Object& o = *engine->ActiveScene().Root(i);
        out << o.Name() << " " << o.Position().x << "," << o.Position().y << " " << o.LocalScale().x << " "
            << o.ChildCount() << ";";
    }
    return out.str();
}

TEST(DeterminismTest, SameSeedAndInputsGiveTheSameFinalState) {
    const std::string first = RunAndDescribe();
    EXPECT_EQ(first, RunAndDescribe());
    // Shows that the description reached the last object, so the match is not between two empty
    // texts.
    EXPECT_NE(first.find("w4"), std::string::npos);
}

}  // namespace
