#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/image.h"
#include "engine/render/rect.h"
#include "engine/skeleton/skeleton_animation.h"
#include "tests/support/skeleton_poses.h"

// The real skeletons drawn offscreen: the motion a child should see shows in the picture, where
// it should be. LUMEKO_SCREENSHOT_DIR keeps the frames (<row>_before.png, <row>_after.png, ...).
namespace lumeko::testing {
namespace {

const std::string kPot = "game01_livingroom/source/01_pot/";
const std::string kExport = "game01_livingroom/source/export/";
const std::string kSofa = "game01_livingroom/source/02_sofa/";
const std::string kFrame = "game01_livingroom/source/03_frame/";
const std::string kCommon = "03_contents/source/common/";
const std::string kPlaces = "04_contents_select/source/contents/";
const char* const kKinds[] = {"pansy", "tulip", "white"};

constexpr engine::Rect kView{-3.2f, -0.6f, 6.4f, 3.6f};  // the poser's default: 6.4 x 3.6 around the feet
constexpr engine::Rect kFrameView{-3.2f, -0.6f, 6.4f, 4.8f};
constexpr engine::Rect kCloudView{-5.0f, -0.5f, 13.0f, 6.5f};
// Above the pot's rim (the sprout's origin), higher than the sprout reaches at 20 %.
constexpr engine::Rect kAboveTheSprout{-0.6f, 0.85f, 1.2f, 0.9f};
constexpr engine::Rect kFlowerHead{-0.6f, 0.95f, 1.2f, 0.9f};

struct Moment {
    std::string animation;  // empty: the set-up pose
    float seconds = 0;
    std::string skin;
};

struct MotionRow {
    std::string name;
    std::string path;
    Moment before, after;
    engine::Rect where;  // world units; at least a tenth of its pixels change
    engine::Rect view = kView;
    std::pair<std::string, std::string> put{};  // a slot and what the scene puts in it, if any
};

std::string Grow(const char* kind) {
    return kPot + "pot_grow_" + kind + "_SkeletonData";
}
std::string Flower(const char* kind) {
    return kExport + "pot_e_flower_" + kind + "_SkeletonData";
}

std::vector<MotionRow> Rows() {
    std::vector<MotionRow> rows = {
        // The frame rocks as the photo drops in, the new pane settling with it.
        {"frame_rocks",
         kFrame + "frame_SkeletonData",
         {"frame/move", 0.08f, "party"},
         {"frame/move", 0.22f, "party"},
         {1.9f, 3.2f, 0.6f, 0.5f},
         kFrameView,
         {"glass", "glass"}},
        // On the plain back the pane's streaks are what moves (without the glass a twentieth changes).
        {"frame_glass",
         kFrame + "frame_SkeletonData",
         {"frame/move", 0.08f},
         {"frame/move", 0.22f},
         {-1.3f, 1.2f, 0.8f, 1.2f},
         kFrameView,
         {"glass", "glass"}},
        {"vacuum_hum", kSofa + "sofa_vacuum", {"on", 0}, {"on", 0.05f}, {-0.3f, 0.25f, 1.3f, 0.7f}},
        {"roller_stripes",
         kSofa + "sofa_roller",
         {"move_01", 0},
         {"move_01", 0.25f},
         {-0.7f, 0.15f, 1.4f, 0.9f}},
        // The hands come together in front of the tummy.
        {"lead_clap",
         kCommon + "contents_tami_SkeletonData",
         {"clap", 0},
         {"clap", 0.22f},
         {-0.12f, 0.95f, 0.24f, 0.2f}},
        // The jump lifts the shoes off the ground.
        {"lead_ending",
         kCommon + "contents_tami_SkeletonData",
         {"ending", 0},
         {"ending", 0.33f},
         {-0.4f, 0, 0.8f, 0.3f}},
        // The face: grin and closed happy eyes, then a frown under worried brows.
        {"family_mood",
         kCommon + "contents_character_ruvo_SkeletonData",
         {"happy_01", 0},
         {"worry_01", 0},
         {-0.3f, 1.6f, 0.6f, 0.6f}},
        // The lid swings up to the left.
        {"box_open",
         kCommon + "contents_reward_box_SkeletonData",
         {"open", 0},
         {"open", 0.6f},
         {-1.4f, 2.0f, 1.0f, 0.8f}},
        // The mud on the floor in front of the sofa.
        {"place_dirty_clean",
         kPlaces + "contents_place_living",
         {"dirty", 1},
         {"clean", 1},
         {0.0f, 0.05f, 0.4f, 0.25f}},
        // Over the middle of the bottom row's right place.
        {"reset_cloud",
         kPlaces + "contents_reset_cloud",
         {"cloud", 0.05f},
         {"cloud", 1.5f},
         {0.9f, 1.7f, 0.6f, 0.5f},
         kCloudView},
    };
    for (const char* kind : kKinds) {
        rows.push_back({std::string("sprout_") + kind,
                        Grow(kind),
                        {"pot/grow", 0.4f},
                        {"pot/grow", 1.8f},
                        kAboveTheSprout});
        // The sun scene holds the set-up pose until the beam; the bloom opens around the bud.
        rows.push_back({std::string("bloom_") + kind, Flower(kind), {"", 0}, {"pot/bloom", 1}, kFlowerHead});
    }
    return rows;
}

engine::Image Draw(SkeletonPoser& skeleton, const MotionRow& row, const Moment& moment, const char* which) {
    skeleton.Pose(moment.animation, moment.seconds, moment.skin);
    if (!row.put.first.empty())
        EXPECT_TRUE(skeleton.Skeleton().SetAttachment(row.put.first, row.put.second));
    return skeleton.Frame(row.name + "_" + which + ".png");
}

TEST(SkeletonMotionRender, EachMotionChangesThePictureWhereItIs) {
    for (const MotionRow& row : Rows()) {
        SCOPED_TRACE(row.name);
        SkeletonPoser skeleton(row.path);
        std::string why;
        if (!skeleton.EnableRendering(why, row.view))
            GTEST_SKIP() << why;
        const engine::Image before = Draw(skeleton, row, row.before, "before");
        const engine::Image after = Draw(skeleton, row, row.after, "after");
        const engine::Rect pixels = skeleton.PixelRect(row.where);
        const int changed = CountDifferingPixels(before, after, pixels);
        EXPECT_GE(changed, static_cast<int>(0.1f * pixels.width * pixels.height))
            << changed << " of " << pixels.width * pixels.height << " pixels changed";
    }
}

// Watering scrubs the growth: the plant is much smaller at 20 % than at 90 %.
TEST(SkeletonMotionRender, ASproutIsSmallerAtAFifthOfItsGrowthThanAtNineTenths) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        SkeletonPoser sprout(Grow(kind));
        const float length = sprout.Duration("pot/grow");
        const engine::Rect early = sprout.Bounds("pot/grow", 0.2f * length);
        const engine::Rect late = sprout.Bounds("pot/grow", 0.9f * length);
        EXPECT_LT(early.height, 0.6f * late.height);
        EXPECT_LT(early.width * early.height, 0.5f * late.width * late.height);
    }
}

// Pixels of the head within a petal's fill colour.
int PetalPixels(const SkeletonPoser& flower, const engine::Image& frame, engine::Rgba8 petal) {
    const engine::Image plain(frame.width, frame.height, petal);
    const engine::Rect head = flower.PixelRect(kFlowerHead);
    return static_cast<int>(head.width * head.height) - CountDifferingPixels(frame, plain, head, 24);
}

TEST(SkeletonMotionRender, TheFlowerBeforeTheBeamIsAClosedBud) {
    const engine::Rgba8 petals[] = {
        {0x8e, 0x5b, 0xd6, 255}, {0xff, 0x5a, 0x6e, 255}, {0xff, 0xff, 0xff, 255}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kKinds[i]);
        SkeletonPoser flower(Flower(kKinds[i]));
        std::string why;
        if (!flower.EnableRendering(why))
            GTEST_SKIP() << why;
        const int bud = PetalPixels(flower, flower.Render("", 0), petals[i]);
        const int bloom = PetalPixels(flower, flower.Render("pot/bloom", 1), petals[i]);
        EXPECT_GT(bloom, 600) << "the open bloom shows its petals";
        EXPECT_LT(bud, bloom / 3) << "the bud shows only their tips: " << bud << " petal pixels, open "
                                  << bloom;
    }
}

// The house ending turns every place dirty behind the cloud at 1.5 s; at 3 s the cloud is gone.
TEST(SkeletonMotionRender, TheResetCloudCoversEveryPlaceAtMidTimeAndIsGoneAtTheEnd) {
    SkeletonPoser cloud(kPlaces + "contents_reset_cloud");
    std::string why;
    if (!cloud.EnableRendering(why, kCloudView))
        GTEST_SKIP() << why;
    // The places' middles in the cloud's space (the cloud stands at (-1.5, -3.6) in contents_select).
    const engine::Vec2 places[] = {{-2.1f, 1.95f}, {1.2f, 1.95f}, {-3.2f, 3.85f},
                                   {-1.0f, 3.85f}, {1.2f, 3.85f}, {5.9f, 1.25f}};
    const engine::Image frame = cloud.Render("cloud", 1.5f, "", "reset_cloud_middle.png");
    const engine::Image empty(frame.width, frame.height, SkeletonPoser::kBackground);
    for (engine::Vec2 p : places) {
        SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y);
        const engine::Rect around = cloud.PixelRect({p.x - 0.2f, p.y - 0.2f, 0.4f, 0.4f});
        EXPECT_EQ(CountDifferingPixels(frame, empty, around), static_cast<int>(around.width * around.height));
    }
    const engine::Rect all = cloud.PixelRect(kCloudView);
    EXPECT_LT(CountDifferingPixels(cloud.Render("cloud", 0.05f), empty, all), frame.width * frame.height / 10)
        << "the cloud puffs up";
    EXPECT_EQ(CountDifferingPixels(cloud.Render("cloud", 3.0f, "", "reset_cloud_end.png"), empty, all), 0);
}

}  // namespace
}  // namespace lumeko::testing
