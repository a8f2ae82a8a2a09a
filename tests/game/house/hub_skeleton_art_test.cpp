// The house hub's and the room hubs' scenery skeletons: the names the hub code asks for are in the
// data, the files parse cleanly, and the dirty and clean poses show what their names say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"
#include "tests/support/skeleton_poses.h"

namespace lumeko::testing {
namespace {

struct HubSkeleton {
    const char* path;  // data path without .json
    // The slot names the code or the legacy layout relies on, the skins the hubs set and what they play.
    std::vector<std::string> slots, skins, animations;
};

// What contents_select, room_hub_rooms and the home scene play on these skeletons.
const std::vector<HubSkeleton>& Table() {
    static const std::vector<HubSkeleton> table = {
        {"04_contents_select/source/contents/contents_place_living", {"room"}, {}, {"clean", "dirty"}},
        {"04_contents_select/source/contents/contents_place_kitchen", {"room"}, {}, {"clean", "dirty"}},
        {"04_contents_select/source/contents/contents_place_bathroom", {"room"}, {}, {"clean", "dirty"}},
        {"04_contents_select/source/contents/contents_place_bedroom", {"room"}, {}, {"clean", "dirty"}},
        {"04_contents_select/source/contents/contents_place_playroom", {"room"}, {}, {"clean", "dirty"}},
        {"04_contents_select/source/contents/contents_place_garden", {"room"}, {}, {"clean", "dirty"}},
        {"04_contents_select/source/contents/contents_reset_cloud", {"cloud"}, {}, {"cloud"}},
        {"game02_kitchen/source/00_contents/kitchen_contents_sink_SkeletonData",
         {"body"},
         {},
         {"clean", "dirty"}},
        {"game02_kitchen/source/00_contents/kitchen_contents_fridge_SkeletonData",
         {"body"},
         {},
         {"clean", "dirty"}},
        {"game03_bathroom/source/00_contents/bathroom_contents_toilet_SkeletonData",
         {"body"},
         {},
         {"clean", "dirty"}},
        {"game03_bathroom/source/00_contents/bathroom_contents_bathtub_SkeletonData",
         {"body"},
         {},
         {"clean", "dirty"}},
        {"game05_playroom/source/00_contents/kids_contents_tent_SkeletonData",
         {"body"},
         {"default", "flower", "heart", "circle"},
         {"kids_contents/clean", "kids_contents/dirty"}},
        {"game06_garden/source/00_contents/garden_contents_tree_SkeletonData",
         {"body"},
         {"default", "bear", "heart", "star"},
         {"clean", "dirty"}},
        {"game06_garden/source/00_contents/garden_contents_doghouse_SkeletonData",
         {"body"},
         {},
         {"01_garden_contents/clean", "01_garden_contents/dirty"}},
        {"game06_garden/source/00_contents/garden_contents_pool_SkeletonData",
         {"body"},
         {},
         {"clean", "dirty"}},
        {"CommonScene/home_back_SkeletonData", {"bubbles"}, {}, {"animation"}},
    };
    return table;
}

TEST(HubSkeletonArtTest, EveryNameTheHubsUseIsInTheDataAndTheFilesParseCleanly) {
    for (const HubSkeleton& entry : Table()) {
        SCOPED_TRACE(entry.path);
        SkeletonPoser skeleton(entry.path);
        ExpectSkeletonHasNames(skeleton.Data(),
                               {.animations = entry.animations, .skins = entry.skins, .slots = entry.slots});
        EXPECT_TRUE(skeleton.Data().HasParts());
        ExpectEveryPartResolves(skeleton.Data());
    }
}

// The composited colour of a posed skeleton at a point, from the parts' own pixels (rasterised
// at a quarter of their drawn size), without a display.
class Compositor {
public:
    explicit Compositor(SkeletonPoser& poser)
        : poser_(poser), resources_(*poser.Engine()->FindService<engine::Resources>()) {}

    /// Straight RGBA in 0..1 over a transparent background.
    engine::Color ColourAt(engine::Vec2 p) {
        const engine::SkeletonPose& pose = poser_.Skeleton().CurrentPose();
        float r = 0, g = 0, b = 0, a = 0;
        for (size_t i = 0; i < pose.slots.size(); ++i) {
            const auto& slot = pose.slots[i];
            if (slot.attachment == nullptr || slot.color.a <= 0)
                continue;
            engine::Vec2 c[4];
            pose.Corners(static_cast<int>(i), c);
            const engine::Vec2 e1 = c[1] - c[0], e2 = c[3] - c[0], d = p - c[0];
            const float det = e1.x * e2.y - e1.y * e2.x;
            if (std::abs(det) < 1e-9f)
                continue;
            const float u = (d.x * e2.y - d.y * e2.x) / det, v = (e1.x * d.y - e1.y * d.x) / det;
            if (u < 0 || u >= 1 || v < 0 || v >= 1)
                continue;
            const engine::Image& image = Picture(*slot.attachment);
            const engine::Rgba8 px = image.At(static_cast<int>(u * static_cast<float>(image.width)),
                                              static_cast<int>((1 - v) * static_cast<float>(image.height)));
            const float sa = px.a / 255.f * slot.color.a;
            r = r * (1 - sa) + px.r / 255.f * slot.color.r * sa;
            g = g * (1 - sa) + px.g / 255.f * slot.color.g * sa;
            b = b * (1 - sa) + px.b / 255.f * slot.color.b * sa;
            a = a + sa * (1 - a);
        }
        return {r, g, b, a};
    }

    /// Colours on a grid over the data's size box (standing on the origin), with a margin; row 0
    /// is the bottom.
    engine::Image Grid(int columns = 48, int rows = 36) {
        engine::Image out(columns, rows);
        const engine::Vec2 size = poser_.Data().size;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                out.At(x, y) = engine::ToRgba8(
                    ColourAt({(static_cast<float>(x) + 0.5f) / columns * size.x * 1.2f - size.x * 0.6f,
                              (static_cast<float>(y) + 0.5f) / rows * size.y * 1.2f - size.y * 0.1f}));
        return out;
    }

private:
    const engine::Image& Picture(const engine::SkeletonData::Attachment& a) {
        const engine::PictureSize size{std::max(4, static_cast<int>(a.size.x * 25)),
                                       std::max(4, static_cast<int>(a.size.y * 25))};
        pictures_.push_back(resources_.Picture(a.picture, size));
        return *pictures_.back();
    }

    SkeletonPoser& poser_;
    engine::Resources& resources_;
    std::vector<std::shared_ptr<const engine::Image>> pictures_;
};

/// Share of grid cells whose colour differs clearly (by more than 0.12 in a channel).
float Changed(const engine::Image& a, const engine::Image& b) {
    const int cells = a.width * a.height;
    return static_cast<float>(CountDifferingPixels(
               a, b, {0, 0, static_cast<float>(a.width), static_cast<float>(a.height)}, 30)) /
           static_cast<float>(cells);
}

struct DirtyClean {
    const char* path;
    const char* dirty;
    const char* clean;
    const char* skin;  // the skin the clean state is shown with ("" none)
};

const DirtyClean kDirtyClean[] = {
    {"04_contents_select/source/contents/contents_place_living", "dirty", "clean", ""},
    {"04_contents_select/source/contents/contents_place_kitchen", "dirty", "clean", ""},
    {"04_contents_select/source/contents/contents_place_bathroom", "dirty", "clean", ""},
    {"04_contents_select/source/contents/contents_place_bedroom", "dirty", "clean", ""},
    {"04_contents_select/source/contents/contents_place_playroom", "dirty", "clean", ""},
    {"04_contents_select/source/contents/contents_place_garden", "dirty", "clean", ""},
    {"game02_kitchen/source/00_contents/kitchen_contents_sink_SkeletonData", "dirty", "clean", ""},
    {"game02_kitchen/source/00_contents/kitchen_contents_fridge_SkeletonData", "dirty", "clean", ""},
    {"game03_bathroom/source/00_contents/bathroom_contents_toilet_SkeletonData", "dirty", "clean", ""},
    {"game03_bathroom/source/00_contents/bathroom_contents_bathtub_SkeletonData", "dirty", "clean", ""},
    {"game05_playroom/source/00_contents/kids_contents_tent_SkeletonData", "kids_contents/dirty",
     "kids_contents/clean", "heart"},
    {"game06_garden/source/00_contents/garden_contents_tree_SkeletonData", "dirty", "clean", "star"},
    {"game06_garden/source/00_contents/garden_contents_doghouse_SkeletonData", "01_garden_contents/dirty",
     "01_garden_contents/clean", ""},
    {"game06_garden/source/00_contents/garden_contents_pool_SkeletonData", "dirty", "clean", ""},
};

TEST(HubSkeletonArtTest, DirtyAndCleanLookDifferentAndBothStandOnTheOldFootprint) {
    for (const DirtyClean& entry : kDirtyClean) {
        SCOPED_TRACE(entry.path);
        SkeletonPoser posed(entry.path);
        Compositor picture(posed);
        const float length = posed.Duration(entry.dirty);
        posed.Pose(entry.dirty, length * 0.5f);
        const engine::Image dirty = picture.Grid();
        posed.Pose(entry.clean, length * 0.5f, entry.skin);
        const engine::Image clean = picture.Grid();
        // Mud, mess and grime are visible marks, not a sparkle or two.
        EXPECT_GT(Changed(dirty, clean), 0.06f);
        // The layouts place the old whole picture by its bottom centre: the clean look still fills
        // that box and does not hang below the origin.
        const engine::Vec2 size = posed.Data().size;
        int inside = 0, below = 0;
        for (int i = 0; i < 40; ++i) {
            const float x = (static_cast<float>(i) + 0.5f) / 40 * size.x - size.x * 0.5f;
            inside += picture.ColourAt({x, size.y * 0.5f}).a > 0.5f ||
                      picture.ColourAt({x, size.y * 0.25f}).a > 0.5f;
            below += picture.ColourAt({x, -size.y * 0.08f}).a > 0.5f;
        }
        EXPECT_GT(inside, 8) << "the clean look is far narrower than its box";
        EXPECT_EQ(below, 0);
    }
}

TEST(HubSkeletonArtTest, LoopedIdlesMoveBetweenTwoMoments) {
    for (const DirtyClean& entry : kDirtyClean) {
        SCOPED_TRACE(entry.path);
        SkeletonPoser posed(entry.path);
        Compositor picture(posed);
        for (const char* animation : {entry.dirty, entry.clean}) {
            SCOPED_TRACE(animation);
            const float length = posed.Duration(animation);
            posed.Pose(animation, length * 0.2f, entry.skin);
            const engine::Image early = picture.Grid();
            posed.Pose(animation, length * 0.7f, entry.skin);
            EXPECT_GT(Changed(early, picture.Grid()), 0.002f);
        }
    }
    SkeletonPoser home("CommonScene/home_back_SkeletonData");
    Compositor picture(home);
    home.Pose("animation", 0.5f);
    const engine::Image early = picture.Grid();
    home.Pose("animation", 1.9f);
    EXPECT_GT(Changed(early, picture.Grid()), 0.01f);
}

// The house ending shows the cloud, turns every place dirty 1.5 s later and hides the cloud at 3 s.
TEST(HubSkeletonArtTest, TheResetCloudHidesEveryPlaceWhenTheyTurnDirtyAndIsGoneAtTheEnd) {
    SkeletonPoser cloud("04_contents_select/source/contents/contents_reset_cloud");
    Compositor picture(cloud);
    // The places' middles in the cloud's space (the cloud stands at (-1.5, -3.6) in contents_select).
    const engine::Vec2 places[] = {{-2.1f, 1.95f}, {1.2f, 1.95f}, {-3.2f, 3.85f},
                                   {-1.0f, 3.85f}, {1.2f, 3.85f}, {5.9f, 1.25f}};
    cloud.Pose("cloud", 0.05f);
    int covered = 0;
    const engine::Image start = picture.Grid();
    for (const engine::Rgba8& c : start.pixels)
        covered += c.a > 127 ? 1 : 0;
    EXPECT_LT(covered, static_cast<int>(start.pixels.size()) / 10)
        << "the cloud should puff up, not be there at once";
    for (float t : {1.45f, 1.55f})
        for (engine::Vec2 p : places) {
            cloud.Pose("cloud", t);
            EXPECT_GT(picture.ColourAt(p).a, 0.85f) << "t " << t << " at " << p.x << ", " << p.y;
        }
    cloud.Pose("cloud", 3.0f);
    for (const engine::Rgba8& c : picture.Grid().pixels)
        ASSERT_LT(c.a, 13);
}

}  // namespace
}  // namespace lumeko::testing
