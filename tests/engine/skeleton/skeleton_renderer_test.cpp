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

using engine::SkeletonMotion;
using engine::SkeletonRenderer;
using engine::Vec2;

namespace {

::testing::AssertionResult NearCorners(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
    for (size_t i = 0; i < expected.size(); ++i)
        if (std::fabs(actual[i].x - expected[i].x) > 1e-5f || std::fabs(actual[i].y - expected[i].y) > 1e-5f)
            return ::testing::AssertionFailure() << "corner " << i << " at (" << actual[i].x << ", " << actual[i].y
                                                 << "), expected (" << expected[i].x << ", " << expected[i].y << ")";
    return ::testing::AssertionSuccess();
}

constexpr const char* kSizedJson = R"({"name": "mop", "size": [2, 4],
  "slots": [{"name": "body", "color": [1, 0.5, 1, 1]}],
  "animations": [{"name": "idle", "duration": 1.2}, {"name": "a", "duration": 1.2}, {"name": "b", "duration": 1.2},
                 {"name": "c", "duration": 1.2}, {"name": "d", "duration": 1.2}, {"name": "e", "duration": 1.2},
                 {"name": "f", "duration": 1.2}, {"name": "g", "duration": 1.2}, {"name": "h", "duration": 1.2}]})";

class SkeletonRendererTest : public ::testing::Test {
protected:
    SkeletonRendererTest() { object.SetPosition({3, 1, 0}); }

    std::vector<Vec2> Corners() const {
        Vec2 c[4];
        renderer.PosedCorners(c);
        return {c, c + 4};
    }

    lumeko::testing::TestEngine engine;
    engine::Object& object = engine->CreateObject("mop");
    engine::SkeletonAnimation& skeleton = object.AddComponent<engine::SkeletonAnimation>(engine::ParseSkeletonData(kSizedJson));
    SkeletonRenderer& renderer = object.AddComponent<SkeletonRenderer>();
};

TEST_F(SkeletonRendererTest, AtRestItIsThePictureStandingOnTheObject) {
    const std::vector<Vec2> rest{{-1, 0}, {1, 0}, {1, 4}, {-1, 4}};
    EXPECT_TRUE(NearCorners(Corners(), rest)) << "no animation";
    skeleton.SetAnimation(0, "idle", false);
    EXPECT_TRUE(NearCorners(Corners(), rest)) << "time 0";
    skeleton.Update(0.15f);
    EXPECT_FALSE(NearCorners(Corners(), rest)) << "moving";
    skeleton.Update(5);
    EXPECT_TRUE(NearCorners(Corners(), rest)) << "a finished one-shot rests";

    object.SetLocalScale({0.5f, 0.5f, 1});
    renderer.color = {1, 1, 0.5f, 1};
    engine::DrawList list;
    renderer.Submit(list);
    ASSERT_EQ(list.Vertices().size(), 4u);
    const auto& v = list.Vertices();
    EXPECT_EQ(v[0].position, (Vec2{2.5f, 1}));
    EXPECT_EQ(v[2].position, (Vec2{3.5f, 3}));
    EXPECT_EQ(v[0].color, engine::ToRgba8({1, 0.5f, 0.5f, 1})) << "renderer colour times the first slot's";
    EXPECT_EQ(v[0].uv, (Vec2{0, 1})) << "bottom-left of the picture";
    EXPECT_EQ(v[3].uv, (Vec2{0, 0}));
    ASSERT_EQ(list.Batches().size(), 1u);
    ASSERT_NE(list.Batches()[0].texture, nullptr);
    EXPECT_EQ(list.Batches()[0].texture->Width(), 200) << "a stand-in at the data's size";
    EXPECT_EQ(list.Batches()[0].texture->Height(), 400);
}

// Each motion has a shape of its own; a quarter of a wobble shows it at its largest.
TEST_F(SkeletonRendererTest, EachMotionMovesThePictureItsOwnWay) {
    std::vector<SkeletonMotion> seen;
    for (const auto& animation : skeleton.Data().animations) {
        const SkeletonMotion motion = engine::MotionFor(animation.name);
        if (std::find(seen.begin(), seen.end(), motion) != seen.end()) continue;
        seen.push_back(motion);
        SCOPED_TRACE(animation.name + " motion " + std::to_string(static_cast<int>(motion)));
        skeleton.SetAnimation(0, animation.name, true).SetTrackTime(0.15f);  // two wobbles per 1.2 s
        const std::vector<Vec2> c = Corners();
        const float width = c[1].x - c[0].x;
        const float height = c[3].y - c[0].y;
        switch (motion) {
            case SkeletonMotion::Bob:
                EXPECT_GT(c[0].y, 0.05f);
                EXPECT_FLOAT_EQ(width, 2);
                EXPECT_FLOAT_EQ(height, 4);
                break;
            case SkeletonMotion::Squash:
                EXPECT_GT(width, 2.05f);
                EXPECT_LT(height, 3.9f);
                EXPECT_FLOAT_EQ(c[0].y, 0) << "feet stay on the ground";
                break;
            case SkeletonMotion::Sway:
                EXPECT_TRUE(NearCorners({c[0], c[1]}, {{-1, 0}, {1, 0}})) << "the feet stay";
                EXPECT_GT(std::fabs(c[2].x - 1), 0.05f) << "the top leans";
                EXPECT_FLOAT_EQ(c[2].y, 4);
                break;
            case SkeletonMotion::Turn: {
                EXPECT_NEAR((c[0].x + c[1].x) * 0.5f, 0, 1e-5f);
                EXPECT_NEAR((c[0].y + c[1].y) * 0.5f, 0, 1e-5f) << "turns about the feet";
                EXPECT_NEAR(width * width + (c[1].y - c[0].y) * (c[1].y - c[0].y), 4, 1e-4f) << "keeps its size";
                EXPECT_GT(std::fabs(c[1].y - c[0].y), 0.05f);
                break;
            }
        }
        skeleton.SetTrackTime(0, 1.2f);
        EXPECT_TRUE(NearCorners(Corners(), {{-1, 0}, {1, 0}, {1, 4}, {-1, 4}})) << "a loop joins up at rest";
    }
    EXPECT_GE(seen.size(), 3u) << "names spread over the motions";
}

TEST_F(SkeletonRendererTest, StandInPicturesAreSharedAndFollowADataSwap) {
    engine::Object& other = engine->CreateObject("other");
    other.AddComponent<engine::SkeletonAnimation>(skeleton.DataPtr());
    auto& otherRenderer = other.AddComponent<SkeletonRenderer>();
    engine::DrawList a, b;
    renderer.Submit(a);
    otherRenderer.Submit(b);
    EXPECT_EQ(a.Batches()[0].texture, b.Batches()[0].texture);

    skeleton.SetData(lumeko::testing::TestSkeletonData());  // 1 x 1
    engine::DrawList c;
    renderer.Submit(c);
    EXPECT_EQ(c.Batches()[0].texture->Width(), 100);
}

TEST_F(SkeletonRendererTest, SortsLikeASpriteAndIsCulledByItsPosedBounds) {
    engine::RenderSettings settings;
    settings.mode = engine::RenderMode::Headless;
    engine::RenderSystem::Install(*engine, settings);
    auto& camera = engine->CreateObject("camera").AddComponent<engine::Camera>();
    object.SetPosition({0, -1, 0});
    renderer.SetSortingOrder(5);
    auto& sprite = engine->CreateObject("sprite").AddComponent<engine::SpriteRenderer>(
        engine::Sprite::FromTexture(engine::Texture::Create(engine::Image(10, 10, {255, 255, 255, 255}))));
    sprite.SetSortingOrder(1);

    auto order = [&] {
        std::vector<engine::Renderer*> out;
        engine::CollectDrawOrder(*engine, camera, out);
        std::vector<std::string> names;
        for (auto* r : out) names.push_back(r->Owner().Name());
        return names;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"sprite", "mop"}));
    renderer.SetSortingOrder(0);
    EXPECT_EQ(order(), (std::vector<std::string>{"mop", "sprite"}));

    object.SetPosition({0, -7.7f, 0});  // its top just below the view at rest
    EXPECT_EQ(order(), (std::vector<std::string>{"sprite"}));
    for (const auto& animation : skeleton.Data().animations) {
        if (engine::MotionFor(animation.name) != SkeletonMotion::Bob) continue;
        skeleton.SetAnimation(0, animation.name, true).SetTrackTime(0.15f);
        EXPECT_EQ(order(), (std::vector<std::string>{"mop", "sprite"})) << "bobbing up into the view";
        break;
    }
}

}  // namespace

// Clean and dirty states of a prop are one skeleton whose animations or skins name pictures.
TEST(SkeletonRendererPictures, AnimationPictureOverSkinPictureOverDataPicture) {
    lumeko::testing::TestEngine engine;
    engine::Object& object = engine->CreateObject("sink");
    auto& skeleton = object.AddComponent<engine::SkeletonAnimation>(engine::ParseSkeletonData(R"({"name": "sink",
      "picture": "p/base", "size": [1, 1],
      "skins": [{"name": "default"}, {"name": "winter", "picture": "p/winter"}],
      "animations": [{"name": "idle", "duration": 1}, {"name": "clean", "duration": 1, "picture": "p/clean"}]})"));
    auto& renderer = object.AddComponent<SkeletonRenderer>();
    // Pictures compared by content: a replaced texture may be freed and its address reused.
    auto texture = [&] {
        engine::DrawList list;
        renderer.Submit(list);
        return list.Batches().at(0).texture->GetPixels();
    };
    const auto base = texture();
    skeleton.SetSkin("winter");
    const auto winter = texture();
    EXPECT_NE(winter, base);
    skeleton.SetAnimation(0, "clean", true);
    const auto clean = texture();
    EXPECT_NE(clean, winter);
    EXPECT_NE(clean, base);
    skeleton.SetAnimation(0, "idle", true);
    EXPECT_EQ(texture(), winter) << "an animation without a picture leaves the skin's";
    skeleton.SetSkin("default");
    EXPECT_EQ(texture(), base);
}
