/*
 * Checks what a skeleton renderer hands to the draw list: corner positions, colours, texture
 * coordinates, textures and draw order. A test poses the skeleton, submits the renderer into a
 * fresh list and reads it back. Data without parts is drawn as one picture standing on the
 * object's position; data with parts gives one quad per filled slot, placed by its bone. The last
 * tests cover sorting, culling by the posed bounds, and which picture wins when data, skin and
 * animation each name one.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "tests/engine/skeleton/skeleton_fixture.h"

using engine::SkeletonRenderer;
using engine::Vec2;

namespace {

::testing::AssertionResult NearPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
    // Sizes are compared first, so the loop can index both lists by the same counter.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " points, expected " << expected.size();
    for (size_t i = 0; i < expected.size(); ++i)
        if (std::fabs(actual[i].x - expected[i].x) > 1e-4f || std::fabs(actual[i].y - expected[i].y) > 1e-4f)
            return ::testing::AssertionFailure()
                   << "point " << i << " at (" << actual[i].x << ", " << actual[i].y << "), expected ("
                   << expected[i].x << ", " << expected[i].y << ")";
    return ::testing::AssertionSuccess();
}

// Copies the positions out, so the result outlives a temporary list such as the one in
// Drawn(renderer).list. Each quad gives four points in the order bottom-left, bottom-right,
// top-right, top-left of its picture.
std::vector<Vec2> Positions(const engine::DrawList& list) {
    std::vector<Vec2> out;
    for (const auto& v : list.Vertices())
        out.push_back(v.position);
    return out;
}

constexpr const char* kSizedJson = R"({"name": "mop", "size": [2, 4],
  "slots": [{"name": "body", "color": [1, 0.5, 1, 1]}],
  "animations": [{"name": "idle", "duration": 1.2}, {"name": "scrub", "duration": 1.2}]})";

// One submission into a list of its own, so vertices from an earlier pose can't mix in. References
// into the list stay good only as long as the Drawn object does.
struct Drawn {
    engine::DrawList list;
    explicit Drawn(const SkeletonRenderer& renderer) { renderer.Submit(list); }
};

class SkeletonRendererTest : public ::testing::Test {
protected:
    SkeletonRendererTest() { object.SetPosition({3, 1, 0}); }

    // The order of these members matters: the object needs the engine, and both components need
    // the object. The constructor's body runs after all of them are set up.
    lumeko::testing::TestEngine engine;
    engine::Object& object = engine->CreateObject("mop");
    engine::SkeletonAnimation& skeleton =
        object.AddComponent<engine::SkeletonAnimation>(engine::ParseSkeletonData(kSizedJson));
    SkeletonRenderer& renderer = object.AddComponent<SkeletonRenderer>();
};

TEST_F(SkeletonRendererTest, LegacyDataDrawsItsWholePictureStill) {
    // The 2 x 4 picture stands on (3, 1), centred in x: x from 2 to 4 and y from 1 to 5.
    const std::vector<Vec2> rest{{2, 1}, {4, 1}, {4, 5}, {2, 5}};
    EXPECT_TRUE(NearPoints(Positions(Drawn(renderer).list), rest)) << "no animation";
    skeleton.SetAnimation(0, "idle", true);
    for (float t : {0.15f, 0.3f, 0.7f}) {
        skeleton.SetTrackTime(0, t);
        EXPECT_TRUE(NearPoints(Positions(Drawn(renderer).list), rest)) << "no wobble at " << t;
    }
    EXPECT_EQ(renderer.WorldBounds(), (engine::Rect{2, 1, 2, 4}));

    // Scaling happens about the object's position at the bottom centre: half the width gives x 2.5
    // to 3.5, half the height y 1 to 3.
    object.SetLocalScale({0.5f, 0.5f, 1});
    renderer.color = {1, 1, 0.5f, 1};
    // Kept in a variable because v refers into its list.
    Drawn drawn(renderer);
    const auto& v = drawn.list.Vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].position, (Vec2{2.5f, 1}));
    EXPECT_EQ(v[2].position, (Vec2{3.5f, 3}));
    // Channel by channel, (1, 1, 0.5) x (1, 0.5, 1) = (1, 0.5, 0.5).
    EXPECT_EQ(v[0].color, engine::ToRgba8({1, 0.5f, 0.5f, 1})) << "renderer colour times the first slot's";
    EXPECT_EQ(v[0].uv, (Vec2{0, 1})) << "bottom-left of the picture";
    EXPECT_EQ(v[3].uv, (Vec2{0, 0}));
    ASSERT_EQ(drawn.list.Batches().size(), 1u);
    ASSERT_NE(drawn.list.Batches()[0].texture, nullptr);
    // 100 pixels for each unit of the data's 2 x 4 size. The object's scale of 0.5 does not shrink
    // the texture.
    EXPECT_EQ(drawn.list.Batches()[0].texture->Width(), 200) << "a stand-in at the data's size";
    EXPECT_EQ(drawn.list.Batches()[0].texture->Height(), 400);

    skeleton.SetSlotColor("body", {1, 1, 1, 0});
    EXPECT_TRUE(Drawn(renderer).list.Vertices().empty()) << "alpha 0 is not drawn";
}

TEST_F(SkeletonRendererTest, StandInPicturesAreSharedAndFollowADataSwap) {
    engine::Object& other = engine->CreateObject("other");
    other.AddComponent<engine::SkeletonAnimation>(skeleton.DataPtr());
    auto& otherRenderer = other.AddComponent<SkeletonRenderer>();
    // Both lists are kept while the pointers are compared, so equal addresses mean one shared
    // texture.
    Drawn a(renderer), b(otherRenderer);
    EXPECT_EQ(a.list.Batches()[0].texture, b.list.Batches()[0].texture);

    skeleton.SetData(lumeko::testing::TestSkeletonData());  // 1 x 1
    EXPECT_EQ(Drawn(renderer).list.Batches()[0].texture->Width(), 100);
}

// The rig stands at (3, 1): body 1 x 1 on its bone at y 0.5, centred; the arm's bone at
// (0.5, 0.25) on the body, its picture 1 x 0.2 reaching right; the bud 1 x 1 standing at x -2.
TEST_F(SkeletonRendererTest, PartsAreQuadsInDrawOrderOnTheirBones) {
    skeleton.SetData(lumeko::testing::RigData());
    renderer.color = {0.5f, 1, 1, 1};
    Drawn rest(renderer);
    // The arm's bone is at (3 + 0.5, 1 + 0.75) = (3.5, 1.75). Its picture is 1 long and 0.2 high
    // and is centred on the bone in height, hence x 3.5 to 4.5 and y 1.65 to 1.85.
    EXPECT_TRUE(NearPoints(Positions(rest.list), {{2.5f, 1},
                                                  {3.5f, 1},
                                                  {3.5f, 2},
                                                  {2.5f, 2},  // body
                                                  {3.5f, 1.65f},
                                                  {4.5f, 1.65f},
                                                  {4.5f, 1.85f},
                                                  {3.5f, 1.85f},  // arm
                                                  {0.5f, 1},
                                                  {1.5f, 1},
                                                  {1.5f, 2},
                                                  {0.5f, 2}}))  // bud
        << "the empty hat slot draws nothing";
    // Vertex 4 is the arm's first corner, after the body's four. The slot's colour is about (1,
    // 0.5, 0.5), and the renderer halves its red.
    EXPECT_EQ(rest.list.Vertices()[4].color, engine::ToRgba8({0.5f, 0.5f, 0.5f, 1}))
        << "renderer colour x the slot's #ff8080";
    ASSERT_EQ(rest.list.Batches().size(), 3u) << "one picture each";
    EXPECT_EQ(rest.list.Batches()[1].texture->Width(), 100);
    EXPECT_EQ(rest.list.Batches()[1].texture->Height(), 20) << "rasterised at size x 100 px";
    EXPECT_EQ(renderer.WorldBounds(), engine::Rect::MinMax({0.5f, 1}, {4.5f, 2})) << "the union of the quads";

    skeleton.SetTimeScale(0);
    // At its end the wave has turned the arm by 90 degrees. The corner that was 0.1 below the bone
    // moves 0.1 to its right, (3.6, 1.75), and the far end rises to 1.75 + 1 = 2.75, the new top
    // of the bounds.
    skeleton.SetAnimation(0, "wave", false).SetTrackTime(1);
    const std::vector<Vec2> raised = Positions(Drawn(renderer).list);
    EXPECT_TRUE(NearPoints({raised.begin() + 4, raised.begin() + 8},
                           {{3.6f, 1.75f}, {3.6f, 2.75f}, {3.4f, 2.75f}, {3.4f, 1.75f}}))
        << "the arm turned a quarter about its bone";
    EXPECT_TRUE(
        NearPoints({raised.begin(), raised.begin() + 4}, {{2.5f, 1}, {3.5f, 1}, {3.5f, 2}, {2.5f, 2}}))
        << "the body stays";
    EXPECT_NEAR(renderer.WorldBounds().YMax(), 2.75f, 1e-4f);
}

TEST_F(SkeletonRendererTest, SortsLikeASpriteAndIsCulledByItsPosedBounds) {
    skeleton.SetData(lumeko::testing::RigData());
    engine::RenderSettings settings;
    settings.mode = engine::RenderMode::Headless;
    engine::RenderSystem::Install(*engine, settings);
    auto& camera = engine->CreateObject("camera").AddComponent<engine::Camera>();
    object.SetPosition({0, -1, 0});
    renderer.SetSortingOrder(5);
    auto& sprite = engine->CreateObject("sprite").AddComponent<engine::SpriteRenderer>(
        engine::Sprite::FromTexture(engine::Texture::Create(engine::Image(10, 10, {255, 255, 255, 255}))));
    sprite.SetSortingOrder(1);

    // Captures by reference and collects afresh on each call, so later changes to order, position
    // or pose are seen. Names come back in drawing order, lower sorting order first, and objects
    // outside the view are missing.
    auto order = [&] {
        std::vector<engine::Renderer*> out;
        engine::CollectDrawOrder(*engine, camera, out);
        std::vector<std::string> names;
        for (auto* r : out)
            names.push_back(r->Owner().Name());
        return names;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"sprite", "mop"}));
    renderer.SetSortingOrder(0);
    EXPECT_EQ(order(), (std::vector<std::string>{"mop", "sprite"}));

    // The resting top is at -4.7 + 1 = -3.7. The object does not move again: the lift alone brings
    // it back into the list, so culling has to use the posed bounds and not those at rest.
    object.SetPosition({0, -4.7f, 0});  // its top (y 1 at rest) just below the view
    EXPECT_EQ(order(), (std::vector<std::string>{"sprite"}));
    skeleton.SetAnimation(0, "lift", false).SetTrackTime(1);
    EXPECT_EQ(order(), (std::vector<std::string>{"mop", "sprite"})) << "lifted up into the view";
}

}  // namespace

// Clean and dirty states of a prop are one skeleton whose animations or skins name pictures.
TEST(SkeletonRendererPictures, AnimationPictureOverSkinPictureOverDataPicture) {
    // Only some levels name a picture here: the default skin and idle have none. Each step changes
    // one level, so the winner at every point is clear.
    lumeko::testing::TestEngine engine;
    engine::Object& object = engine->CreateObject("sink");
    auto& skeleton =
        object.AddComponent<engine::SkeletonAnimation>(engine::ParseSkeletonData(R"({"name": "sink",
      "picture": "p/base", "size": [1, 1],
      "skins": [{"name": "default"}, {"name": "winter", "picture": "p/winter"}],
      "animations": [{"name": "idle", "duration": 1}, {"name": "clean", "duration": 1, "picture": "p/clean"}]})"));
    auto& renderer = object.AddComponent<SkeletonRenderer>();
    // Pictures compared by content: a replaced texture may be freed and its address reused.
    auto texture = [&] {
        engine::DrawList list;
        renderer.Submit(list);
        // The lambda returns the pixels by value, so they remain usable after the local list is
        // gone.
        return list.Batches().at(0).texture->GetPixels();
    };
    const auto base = texture();
    skeleton.SetSkin("winter");
    const auto winter = texture();
    EXPECT_NE(winter, base);
    // With winter still active, the animation's own picture has to beat the skin's.
    skeleton.SetAnimation(0, "clean", true);
    const auto clean = texture();
    EXPECT_NE(clean, winter);
    EXPECT_NE(clean, base);
    skeleton.SetAnimation(0, "idle", true);
    EXPECT_EQ(texture(), winter) << "an animation without a picture leaves the skin's";
    // Idle is still playing and the default skin names no picture, so the choice falls through
    // both to the data's own.
    skeleton.SetSkin("default");
    EXPECT_EQ(texture(), base);
}
