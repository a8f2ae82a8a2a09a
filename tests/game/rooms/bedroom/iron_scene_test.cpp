#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/input_feed.h"
#include "game/core/activity_buttons.h"
#include "game/core/rendering_object.h"
#include "tests/game/rooms/bedroom/closet_fixture.h"

namespace lumeko::testing {
namespace {

using IronTest = ClosetActivityTest;

// Held on a cloth that turns smooth, the iron lets go at the next check: steam and press sound
// stop, it parks; the last wrinkles fade, the cloth sparkles and leaves, the next one comes up.
TEST_F(IronTest, ASmoothClothReleasesTheHeldIronThenTheNextClothSlidesIn) {
    Open(IronScene::kSceneName);
    ASSERT_TRUE(child.WaitForInput(TheIron().Owner()));
    IronCloth& first = *Iron().listCloth[0];
    IronCloth& second = *Iron().listCloth[1];
    ASSERT_EQ(TheIron().cloth.Get(), &first);
    const int wrinkles = Wrinkles(first);
    ASSERT_GT(wrinkles, 0);

    ASSERT_TRUE(IronRows(false));
    EXPECT_LT(Wrinkles(first), wrinkles / 3) << "the iron's path erased the wrinkles";
    // Still down (or just dropped): the check, every half second, takes the iron out of the finger.
    child.Hold(40);
    EXPECT_FALSE(child.Holding());
    EXPECT_FALSE(TheIron().isPressed);
    EXPECT_FALSE(InputOn(TheIron()));
    EXPECT_EQ(TheIron().particleSteam->rateOverTime, 0) << "steam off with the release";
    EXPECT_EQ(TheIron()._rendering->GetAnimationName(), "idle");
    child.Release();
    engine_.StepSeconds(0.6);
    EXPECT_NEAR(TheIron().Owner().Position().x, IronObject::kParking.x, 1e-3f);
    EXPECT_NEAR(TheIron().Owner().Position().y, IronObject::kParking.y, 1e-3f);

    ASSERT_TRUE(child.WaitUntil([&] { return Wrinkles(first) == 0; })) << "the rest fades";
    EXPECT_EQ(Iron().countDone, 0) << "counted only once the sparkle has played";
    ASSERT_TRUE(child.WaitUntil([&] { return Iron().countDone == 1; }));
    ASSERT_TRUE(child.WaitForInput(TheIron().Owner()));
    EXPECT_EQ(TheIron().cloth.Get(), &second);
    EXPECT_NEAR(second.Owner().Position().y, iron_layout::kClothPlace.y, 1e-3f);
    EXPECT_LT(first.Owner().Position().y, -5) << "the finished cloth went down";
    EXPECT_NEAR(TheIron().Owner().Position().x, IronObject::kParking.x, 1e-3f) << "picked up where it parked";
}

// A fourth cloth is never used; after the third the iron leaves and the closet loads as a plain
// forward load: no activity index, no clear.
TEST_F(IronTest, ThreeClothesThenTheClosetLoadsWithoutHandOver) {
    iron_layout::Layout layout = iron_layout::Default();
    layout.clothes.push_back({"iron_shirt"});
    OpenIron(layout);
    IronCloth& spare = *Iron().listCloth[3];
    const float spareY = spare.Owner().Position().y;
    for (int i = 0; i < IronScene::kClothes; ++i)
        IronClothDone(i);
    EXPECT_EQ(Iron().nStep, 2);
    EXPECT_FLOAT_EQ(spare.Owner().Position().y, spareY);
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(IronScene::kNextScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
}

struct CornerCase {
    const char* name;
    const char* button;
    const char* target;
    bool clear;
};

class IronCornerTest : public IronTest, public ::testing::WithParamInterface<CornerCase> {};

// Skip goes on to the closet, never to the hub with a clear and no index.
TEST_P(IronCornerTest, CornerButtonLeavesForItsScene) {
    const CornerCase& c = GetParam();
    engine::FeedUiFromInput(*engine_);
    Open(IronScene::kSceneName);
    engine::Object* button = engine_->Find(c.button);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(child.TapUi(*button));
    ASSERT_TRUE(child.WaitUntil([&] { return engine_->ActiveSceneName() == c.target; }));
    EXPECT_EQ(DataMNG::STAGE_CLEAR, c.clear);
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, IronCornerTest,
    ::testing::Values(CornerCase{"Back", activity_buttons::kBackName, IronScene::kHubScene, false},
                      CornerCase{"Skip", activity_buttons::kSkipName, IronScene::kNextScene, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct DataCase {
    const char* name;
    std::function<void(iron_layout::Layout&)> spoil;
    const char* line;
};

class IronDataTest : public IronTest, public ::testing::WithParamInterface<DataCase> {};

TEST_F(IronTest, TheAuthoredSceneHasNoShortfall) {
    LogCapture log;
    engine_.LoadNow(IronScene::kSceneName);
    EXPECT_TRUE(CheckIronScene(Iron()).empty());
    EXPECT_FALSE(log.Contains("IronScene:"));
}

// Each way of authoring the board wrong is a clear log line when the scene is built.
TEST_P(IronDataTest, AShortfallIsLoggedWhenTheSceneIsBuilt) {
    const DataCase& c = GetParam();
    iron_layout::Layout layout = iron_layout::Default();
    c.spoil(layout);
    LogCapture log;
    OpenIron(layout);
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Shortfalls, IronDataTest,
    ::testing::Values(DataCase{"TwoClothes", [](iron_layout::Layout& l) { l.clothes.pop_back(); },
                               "listCloth holds 2 clothes, not at least 3"},
                      DataCase{"SecondLayerWhereItWaits",
                               [](iron_layout::Layout& l) {
                                   l.clothes[1].layerPlace.y -= iron_layout::kClothSlide;
                               },
                               "cloth_1's layer origin"},
                      DataCase{"IronOn", [](iron_layout::Layout& l) { l.ironInputOn = true; },
                               "the iron's touch input starts on"}),
    [](const auto& info) { return std::string(info.param.name); });

// The iron switched on while still sliding in would take a press with no cloth; the fix turns
// it off again, so touch reaches it only once the first cloth is set.
TEST_F(IronTest, AnIronAuthoredOnIsOffUntilTheFirstClothIsSet) {
    iron_layout::Layout layout = iron_layout::Default();
    layout.ironInputOn = true;
    engine_->RegisterScene("iron_variant",
                           [layout](engine::Scene& scene) { iron_layout::Build(scene, layout); });
    engine_.LoadNow("iron_variant");
    EXPECT_FALSE(InputOn(TheIron()));
    ASSERT_TRUE(child.WaitForInput(TheIron().Owner()));
    EXPECT_EQ(TheIron().cloth.Get(), Iron().listCloth[0].Get());
}

}  // namespace
}  // namespace lumeko::testing
