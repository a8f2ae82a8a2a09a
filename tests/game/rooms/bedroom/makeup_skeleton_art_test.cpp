/*
 * Checks the art by posing each skeleton at chosen moments and measuring what its slots show,
 * without playing the scene. A pose has to be set before slots or bounds are read, because the
 * readings belong to the pose last set, and an empty quad means that the slot shows nothing. Most
 * checks compare rectangles or angles in world units. The last test alone draws an image and
 * inspects its pixels, and it skips itself where rendering cannot be enabled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/image.h"
#include "engine/render/rect.h"
#include "game/rooms/bedroom/makeup_tools.h"
#include "tests/support/skeleton_poses.h"

// The dressing table's mirror, spray and towel: every name the scene plays is there, every part
// resolves, and the sparkle, the spray's mist and the towel's rub show what their names say.
namespace lumeko::testing {
namespace {

const std::string kFolder = "game04_bedroom/source/01_makeup/";
const std::string kMirror = kFolder + "makeup_mirror";
const std::string kSpray = kFolder + "makeup_spray";
const std::string kTowel = kFolder + "makeup_towel";

struct NamesCase {
    std::string path;
    SkeletonNames uses;
};

TEST(MakeupSkeletonArt, EveryNameTheSceneUsesIsThereAndEveryPartResolves) {
    // The first list of each entry holds animations. The towel's dirt name stands in two lists
    // because it names both a slot and the attachment shown in it, as the SetAttachment call in
    // the rub test uses it.
    const NamesCase cases[] = {
        {kMirror, {{"idle", "sparkle"}}},
        {kSpray, {{"idle", "spray"}}},
        {kTowel, {{"idle", "move"}, {}, {MakeupCloth::kDirtSlot}, {MakeupCloth::kDirtSlot}}},
    };
    for (const NamesCase& c : cases)
        ExpectSkeletonFile(c.path, c.uses);
}

// Shared edges count as inside: in an outer span of 0 to 2, an inner span of 1 to 2 is contained
// and one of 1 to 2.1 is not.
bool Contains(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

TEST(MakeupSkeletonArt, TheMirrorSparklesOnlyWhenToldAndOnItsFrame) {
    SkeletonPoser mirror(kMirror);
    const std::vector<std::string> sparks = {"spark_a", "spark_b", "spark_c"};
    mirror.Pose("idle", 0.5f);
    for (const auto& s : sparks)
        EXPECT_TRUE(mirror.SlotQuad(s).empty()) << s << " shows while the mirror is dirty";
    const float length = mirror.Duration("sparkle");
    for (const auto& s : sparks) {
        bool shown = false;
        // Samples the animation in eighteenths and stops at the first moment the spark shows, so
        // its place on the frame is checked at that moment only.
        for (float t = 0; t <= length && !shown; t += length / 18) {
            mirror.Pose("sparkle", t);
            shown = !mirror.SlotQuad(s).empty();
            if (shown)
                EXPECT_TRUE(Contains(mirror.DrawnBounds({"frame"}), mirror.DrawnBounds({s}))) << s;
        }
        EXPECT_TRUE(shown) << s << " never shines";
    }
    // The end pose is tested on its own because a spark still lit there would stay on the mirror
    // once the animation is over.
    mirror.Pose("sparkle", length);
    for (const auto& s : sparks)
        EXPECT_TRUE(mirror.SlotQuad(s).empty()) << s << " is left shining";
}

TEST(MakeupSkeletonArt, TheSprayPuffsMistFromItsNozzleSideOnlyWhileSpraying) {
    SkeletonPoser spray(kSpray);
    spray.Pose("idle", 0);
    EXPECT_TRUE(spray.SlotQuad("mist").empty()) << "no mist at rest";
    const engine::Rect bottle = spray.DrawnBounds({"body"});
    const engine::Rect head = spray.DrawnBounds({"head"});

    spray.Pose("spray", 0);
    const engine::Rect early = spray.DrawnBounds({"mist"});
    spray.Pose("spray", 0.3f);
    const engine::Rect puff = spray.DrawnBounds({"mist"});
    ASSERT_GT(puff.width, 0) << "the spray shows its mist";
    // A mist 0.2 wide at the start has to be wider than 0.3 after 0.3 s.
    EXPECT_GT(puff.width, early.width * 1.5f) << "the mist grows as it leaves the nozzle";
    // The nozzle points left, so the middle of the puff must lie beyond the bottle's left edge.
    EXPECT_LT(puff.x + puff.width * 0.5f, bottle.x) << "the mist goes out to the nozzle's side";
    // Together with the next check this asks that the heights of puff and head overlap; either one
    // alone would accept a puff far below or far above.
    EXPECT_LT(puff.y, head.y + head.height) << "at the head's height, not the bottle's foot";
    EXPECT_GT(puff.y + puff.height, head.y);
}

// The rub swings the towel both ways and squashes it; at rest it stands level.
TEST(MakeupSkeletonArt, TheTowelRubsSideToSideWhenMoved) {
    SkeletonPoser towel(kTowel);
    // The angle in degrees of the edge from corner 0 to corner 1 of the body, 0 when level. An
    // edge that rises 0.1 over a length of 1 gives about 5.7, enough to pass the limit of 4 below.
    auto tilt = [&towel] {
        const auto q = towel.SlotQuad("body");
        return std::atan2(q[1].y - q[0].y, q[1].x - q[0].x) * 180 / 3.14159265f;
    };
    towel.Pose("idle", towel.Duration("idle"));
    EXPECT_NEAR(tilt(), 0, 0.5f);
    const float length = towel.Duration("move");
    // Both start at 0, so a towel that swings to one side only leaves the other at 0 and fails.
    float least = 0, most = 0;
    for (float t = 0; t <= length; t += length / 16) {
        towel.Pose("move", t);
        least = std::min(least, tilt());
        most = std::max(most, tilt());
    }
    EXPECT_LT(least, -4) << "a rub to one side";
    EXPECT_GT(most, 4) << "and back to the other";

    // The wiped dirt is drawn on the towel, not beside it.
    towel.Pose("idle", 0);
    // Attached by hand so that the slot has a picture to measure, whatever the idle pose shows.
    ASSERT_TRUE(towel.Skeleton().SetAttachment(MakeupCloth::kDirtSlot, MakeupCloth::kDirtSlot));
    EXPECT_TRUE(Contains(towel.DrawnBounds({"body"}), towel.DrawnBounds({MakeupCloth::kDirtSlot})));
}

// Allows a difference of up to 5 in each colour channel and ignores alpha: 205 against 200 still
// counts as background, 206 does not.
bool Background(engine::Rgba8 c) {
    const engine::Rgba8 b = SkeletonPoser::kBackground;
    return std::abs(c.r - b.r) < 6 && std::abs(c.g - b.g) < 6 && std::abs(c.b - b.b) < 6;
}

// The pink head stands on the bottle's neck: no gap under it, centred on the bottle.
TEST(MakeupSkeletonArt, TheSprayHeadSitsCentredOnItsBottle) {
    SkeletonPoser spray(kSpray);
    std::string why;
    // The rectangle spans x from -1.6 to 1.6 and y from -0.2 to 2.2.
    if (!spray.EnableRendering(why, {-1.6f, -0.2f, 3.2f, 2.4f}))
        GTEST_SKIP() << why;
    const engine::Image image = spray.Render("idle", 0, "", "bedroom_makeup_spray.png");
    // PixelRect converts rectangles, so a point goes in as a tiny square and the corner that comes
    // back is cut to whole pixels.
    auto pixel = [&](float x, float y) {
        const engine::Rect p = spray.PixelRect({x, y, 0.01f, 0.01f});
        return std::pair<int, int>{static_cast<int>(p.x), static_cast<int>(p.y)};
    };
    // Centre of the run of pixels in the row at world height `y` that `is` picks.
    auto rowCentre = [&](float y, bool (*is)(engine::Rgba8)) {
        const int row = pixel(0, y).second;
        // Starting values that no pixel can give, so a row without a match keeps right at -1 and
        // yields -1. Matches from column 40 to 59 yield 49.5.
        int left = image.width, right = -1;
        for (int x = 0; x < image.width; ++x)
            if (is(image.At(x, row))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        return right < 0 ? -1.0f : (left + right) * 0.5f;
    };
    const engine::Rect head = spray.DrawnBounds({"head"});
    const engine::Rect bottle = spray.DrawnBounds({"body"});
    // The scan runs down the bottle's middle from 0.15 above the head's lower edge to 60 % of the
    // bottle's height, which takes it across the joint. Image rows count downwards while world
    // heights count upwards, so the higher point has the smaller row.
    const auto [column, top] = pixel(bottle.x + bottle.width * 0.5f, head.y + 0.15f);
    const int bottom = pixel(0, bottle.y + bottle.height * 0.6f).second;
    for (int y = top; y <= bottom; ++y)
        EXPECT_FALSE(Background(image.At(column, y))) << "a gap between head and bottle at row " << y;

    // The two colour tests tell the parts apart: the head is strong in red, the bottle weak in red
    // and strong in blue.
    const float neck = rowCentre(head.y + 0.08f, [](engine::Rgba8 c) { return c.r > 190 && c.b > 130; });
    const float body = rowCentre(bottle.y + 0.3f, [](engine::Rgba8 c) { return c.r < 130 && c.b > 170; });
    // Without these two checks, a picture matching neither colour would give -1 twice and pass the
    // comparison below.
    ASSERT_GE(neck, 0);
    ASSERT_GE(body, 0);
    EXPECT_NEAR(neck, body, 3) << "the neck stands in the bottle's middle";
}

}  // namespace
}  // namespace lumeko::testing
