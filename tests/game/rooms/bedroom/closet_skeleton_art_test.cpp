#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/rooms/bedroom/closet_hanger.h"
#include "tests/support/pixels.h"
#include "tests/support/skeleton_poses.h"

// The closet activity's skeletons: the iron, the feather duster and the clothes hanger. Every
// name the scenes play is there, every part resolves, and the motions show what they say.
namespace lumeko::testing {
namespace {

const std::string kIron = "game04_bedroom/source/03_iron/iron";
const std::string kDuster = "game04_bedroom/source/03_closet/closet_duster";
const std::string kHanger = "game04_bedroom/source/03_closet/closet_hanger";

engine::Vec2 Middle(const std::vector<engine::Vec2>& quad) {
    engine::Vec2 sum{};
    for (const engine::Vec2& p : quad)
        sum = sum + p;
    return sum * (1.0f / static_cast<float>(quad.size()));
}

struct NamesCase {
    std::string path;
    SkeletonNames uses;
};

TEST(ClosetSkeletonArt, EveryNameTheScenesUseIsThereAndEveryPartResolves) {
    SkeletonNames hanger{{"move"}, {}, {"garment"}, {}};
    for (int kind = 0; kind < 5; ++kind)
        hanger.skins.push_back(ClosetHanger::GetSkinName(kind));
    const NamesCase cases[] = {{kIron, {{"on", "idle"}}}, {kDuster, {{"shake", "idle"}}}, {kHanger, hanger}};
    for (const NamesCase& c : cases)
        ExpectSkeletonFile(c.path, c.uses, true);
}

// Each garment kind hangs its own picture; the bare hanger holds none.
TEST(ClosetSkeletonArt, EachSkinHangsItsGarment) {
    SkeletonPoser hanger(kHanger);
    ASSERT_TRUE(hanger.Pose("", 0));
    EXPECT_EQ(hanger.DrawnAttachment("garment"), "");
    for (int kind = 0; kind < 5; ++kind) {
        const std::string skin = ClosetHanger::GetSkinName(kind);
        ASSERT_TRUE(hanger.Pose("", 0, skin));
        EXPECT_EQ(hanger.DrawnAttachment("garment"), "g_" + skin);
    }
}

// The hanger sways the garment from its hook and comes to rest; the duster's feathers swish
// sideways; both end where they began.
TEST(ClosetSkeletonArt, TheHangerSwaysAndTheDusterSwishes) {
    struct Swing {
        const char* path;
        const char* animation;
        const char* slot;
        const char* skin;
        float at;
    };
    for (const Swing s : {Swing{kHanger.c_str(), "move", "garment", "dress", 0.3f},
                          Swing{kDuster.c_str(), "shake", "f_mid", "", 0.15f}}) {
        SCOPED_TRACE(s.path);
        SkeletonPoser poser{std::string(s.path)};
        ASSERT_TRUE(poser.Pose(s.animation, 0, s.skin));
        const engine::Vec2 rest = Middle(poser.SlotQuad(s.slot));
        ASSERT_TRUE(poser.Pose(s.animation, s.at, s.skin));
        EXPECT_GT(std::abs(Middle(poser.SlotQuad(s.slot)).x - rest.x), 0.1f) << "swung aside";
        ASSERT_TRUE(poser.Pose(s.animation, poser.Duration(s.animation), s.skin));
        EXPECT_NEAR(Middle(poser.SlotQuad(s.slot)).x, rest.x, 1e-3f) << "back at rest";
    }
}

// Pressed, the iron's lamp glows; at rest it is grey.
TEST(ClosetSkeletonArt, TheIronsLampGlowsWhileItIsOn) {
    SkeletonPoser iron(kIron);
    std::string why;
    if (!iron.EnableRendering(why))
        GTEST_SKIP() << why;
    const engine::Image idle = iron.Render("idle", 0), on = iron.Render("on", 0.1f);
    EXPECT_TRUE(PixelsDiffer(idle, on, iron.PixelRect({0.45f, 0.55f, 0.2f, 0.15f})));
}

}  // namespace
}  // namespace lumeko::testing
