#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/rooms/bathroom/toilet_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

bool InArea(Vec3 p, int area) {
    const float x = area % 2 == 0 ? p.x : -p.x;
    const float y = area >= 2 ? p.y - 1.55f : p.y;
    return x >= -5.001f && x <= -0.999f && y >= -1.001f && y <= -0.499f;
}

// Four flies wait in their areas; each of the first six kills brings one more from the side of
// the fly just hit, the seventh to ninth bring none and the tenth starts the plunge step.
TEST_F(ToiletTest, FourFliesThenSixMoreForTheFirstKillsAndTheTenthKillStartsThePlunge) {
    Open();
    std::vector<ToiletFly*> start = LiveFlies();
    ASSERT_EQ(start.size(), 4u);
    std::sort(start.begin(), start.end(), [](ToiletFly* a, ToiletFly* b) { return a->_area < b->_area; });
    for (int area = 0; area < 4; ++area) {
        EXPECT_EQ(start[static_cast<size_t>(area)]->_area, area);
        EXPECT_TRUE(InArea(start[static_cast<size_t>(area)]->Owner().Position(), area)) << "area " << area;
    }
    for (int kill = 1; kill <= 10; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        std::vector<ToiletFly*> flies = LiveFlies();
        ASSERT_FALSE(flies.empty());
        const int area = flies.front()->_area;
        flies.front()->Kill();
        EXPECT_EQ(Scene()->_countFlyKill, kill);
        EXPECT_EQ(Scene()->_countFlyMake, std::min(4 + kill, 10));
        EXPECT_EQ(Scene()->_state, kill == 10 ? State::Plunge : State::Fly);
        if (kill <= 6) {
            // The newest fly is the last root: it enters from its area's side.
            std::vector<ToiletFly*> now = LiveFlies();
            ToiletFly* newest = now.back();
            EXPECT_EQ(newest->_area, area);
            EXPECT_NEAR(newest->Owner().Position().x, ToiletFly::EntryPoint(area).x, 0.2f);
        }
        engine_.Step();
    }
    EXPECT_TRUE(LiveFlies().empty());
}

// A new fly of each area comes in at its entry point and faces the way it flies.
TEST_F(ToiletTest, ANewFlyEntersAtItsAreasSideFacingInward) {
    Open();
    struct Case {
        int area;
        Vec3 entry;
        float facing;
    };
    const Case cases[] = {
        {0, {-9, -2, 0}, -1}, {1, {9, -2, 0}, 1}, {2, {-9, 1.5f, 0}, -1}, {3, {9, 1.5f, 0}, 1}};
    for (const Case& c : cases) {
        Scene()->MakeFly(c.area, false);
        ToiletFly* fly = LiveFlies().back();
        EXPECT_EQ(fly->_area, c.area);
        EXPECT_LT((fly->Owner().Position() - c.entry).Length(), 0.001f) << "area " << c.area;
        EXPECT_EQ(fly->Owner().LocalScale().x, c.facing) << "area " << c.area;
        engine_.StepSeconds(0.3);
        EXPECT_LT(std::abs(fly->Owner().Position().x), 9) << "area " << c.area << " flies in";
    }
}

// A fly's legs end at points of its area and each leg is at least a unit long.
TEST_F(ToiletTest, AFlyStaysInItsAreaAndNeverPicksATargetUnderAUnitAway) {
    Open();
    ToiletFly* fly = LiveFlies().front();
    Vec3 legStart = fly->Owner().Position();
    engine::Tween leg = fly->seqMove;
    int legs = 0;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        engine_.Step();
        if (fly->seqMove == leg)
            continue;
        const Vec3 at = fly->Owner().Position();
        EXPECT_TRUE(InArea(at, fly->_area)) << at.x << "," << at.y;
        if (legs > 0)  // the first leg was already under way when the watch began
            EXPECT_GE((at - legStart).Length(), 0.99f);
        legStart = at;
        leg = fly->seqMove;
        ++legs;
    }
    EXPECT_GT(legs, 3);
}

class ToiletSwatterTest : public ToiletTest {
protected:
    /// Stops every fly: `count` of them at `at`, the rest parked at the top left, out of the
    /// swatter's way; returns the first ones.
    std::vector<ToiletFly*> StillFlies(Vec2 at, size_t count) {
        std::vector<ToiletFly*> flies = LiveFlies();
        for (size_t i = 0; i < flies.size(); ++i) {
            flies[i]->seqMove.Kill();
            flies[i]->Owner().SetPosition(i < count ? Vec3{at.x, at.y, 0} : Vec3{-5.5f, 1.0f, 0});
        }
        flies.resize(std::min(count, flies.size()));
        return flies;
    }
};

// Held over two flies at once, the swatter hits the first at once and the second only when
// its half-second pause is over.
TEST_F(ToiletSwatterTest, TheSwatterHitsOneFlyPerHalfSecond) {
    Open();
    ToiletFlyKiller& swatter = *Scene()->flyKiller;
    ASSERT_TRUE(child.WaitForInput(swatter.Owner()));
    const Vec2 spot{-2, -0.8f};
    std::vector<ToiletFly*> pair = StillFlies(spot, 2);
    ASSERT_EQ(pair.size(), 2u);
    engine::Ref<ToiletFly> a(pair[0]), b(pair[1]);
    ASSERT_TRUE(child.Press(swatter.Owner()));
    const Vec2 grab = child.Pointer() - swatter.Owner().Position().XY();
    child.MoveTo(spot - HeadOffset(swatter) + grab, 0.3f);
    ASSERT_TRUE(child.WaitUntil([&] { return (a && a->IsDead()) || (b && b->IsDead()); }));
    const double first = engine_->Time().Time();
    ASSERT_TRUE(child.WaitUntil([&] { return a && a->IsDead() && b && b->IsDead(); }));
    const double gap = engine_->Time().Time() - first;
    EXPECT_GE(gap, ToiletFlyKiller::kHitPause - 0.02);
    EXPECT_LT(gap, ToiletFlyKiller::kHitPause + 0.1);
    child.Release();
    EXPECT_EQ(Scene()->_countFlyKill, 2);
}

// Dropped, the swatter lies still: a fly passing under its head is not hit.
TEST_F(ToiletSwatterTest, ASwatterThatIsNotHeldKillsNothing) {
    Open();
    ToiletFlyKiller& swatter = *Scene()->flyKiller;
    ASSERT_TRUE(child.WaitForInput(swatter.Owner()));
    StillFlies({-5.5f, 1.0f}, 0);
    ASSERT_TRUE(child.Press(swatter.Owner()));
    child.MoveBy({-2.5f, 0.5f});
    child.Release();
    const Vec2 head = swatter.Owner().Position().XY() + HeadOffset(swatter);
    std::vector<ToiletFly*> fly = StillFlies(head, 1);
    engine_.StepSeconds(1);
    EXPECT_FALSE(fly.front()->IsDead());
    EXPECT_EQ(Scene()->_countFlyKill, 0);

    // Picked up again where it lies, it hits.
    ASSERT_TRUE(child.Press(swatter.Owner()));
    child.HoldSteps();
    EXPECT_TRUE(fly.front()->IsDead());
    child.Release();
}

// A fly's death: no further hit, "die", a spin and a fall off the screen, then it is gone.
TEST_F(ToiletTest, AHitFlySpinsFallsAndIsGoneWhileTheCountMovesOnAtOnce) {
    Open();
    ToiletFly* fly = LiveFlies().front();
    engine::Ref<engine::Object> object(&fly->Owner());
    const float y = object->Position().y;
    fly->Kill();
    EXPECT_EQ(Scene()->_countFlyKill, 1) << "counted at the hit, long before the fall ends";
    EXPECT_FALSE(object->GetComponent<engine::BoxCollider2D>()->Enabled());
    EXPECT_EQ(fly->_anim->CurrentAnimationName(), "die");
    engine_.StepSeconds(0.3);
    EXPECT_GT(std::abs(object->Euler().z), 30) << "spinning";
    engine_.StepSeconds((y + 9) / 3 + 0.2 - 0.3);
    EXPECT_FALSE(object) << "destroyed when its fall ends";
}

}  // namespace
}  // namespace lumeko::testing
