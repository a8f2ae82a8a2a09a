#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/math.h"
#include "engine/render/rect.h"
#include "engine/skeleton/skeleton_data.h"
#include "tests/support/test_engine.h"

namespace engine {
class Camera;
class RenderSystem;
class SkeletonAnimation;
class SkeletonRenderer;
}  // namespace engine

namespace lumeko::testing {

/// A skeleton data file under the repository's data/ folder (path as the game names it, no
/// extension), parsed afresh; the parser's complaints go to `problems`. Null when the file is
/// missing or not a JSON object.
std::shared_ptr<const engine::SkeletonData> LoadRepoSkeleton(const std::string& path,
                                                             std::vector<std::string>* problems = nullptr);

/// The names a game's code uses on one skeleton.
struct SkeletonNames {
    std::vector<std::string> animations, skins, slots, attachments;
};
/// A test failure for each name `data` lacks, and for a named animation without a length.
void ExpectSkeletonHasNames(const engine::SkeletonData& data, const SkeletonNames& names);
/// A test failure for each attachment name a slot, a skin or an attachment key uses that does not
/// resolve (with no skin and under every skin), and for each picture that is no .svg or .png file
/// under data/: at run time either silently draws nothing.
void ExpectEveryPartResolves(const engine::SkeletonData& data);

/// A test failure unless the repository data file `path` loads without a complaint, has the
/// names `uses` (ExpectSkeletonHasNames), parts when `withParts`, and every part resolves.
void ExpectSkeletonFile(const std::string& path, const SkeletonNames& uses, bool withParts = false);

/// One skeleton, frozen at chosen moments, on its own headless engine whose Resources read the
/// repository's data/ folder. For table tests of real data files:
///
///     SkeletonPoser tulip("game01_livingroom/source/01_pot/pot_grow_tulip_SkeletonData");
///     EXPECT_LT(tulip.Bounds("pot/grow", 0.2f).height, tulip.Bounds("pot/grow", 1.8f).height);
///     std::string why;
///     if (!tulip.EnableRendering(why)) GTEST_SKIP() << why;
///     const engine::Image early = tulip.Render("pot/grow", 0.2f), late = tulip.Render("pot/grow", 1.8f);
///     EXPECT_TRUE(PixelsDiffer(early, late, tulip.PixelRect({-0.2f, 1.0f, 0.4f, 0.5f})));
///
/// The object stands at the world origin at scale 1, so its local space is the world.
class SkeletonPoser {
public:
    /// Null data: SkeletonData::Default().
    explicit SkeletonPoser(std::shared_ptr<const engine::SkeletonData> data);
    /// A repository data file (LoadRepoSkeleton); a missing file or any complaint of the parser
    /// is a test failure (a missing file poses the default data).
    explicit SkeletonPoser(const std::string& repoPath);
    ~SkeletonPoser();
    SkeletonPoser(const SkeletonPoser&) = delete;
    SkeletonPoser& operator=(const SkeletonPoser&) = delete;

    const engine::SkeletonData& Data() const;
    /// The animation's length in seconds; a test failure and 0 when it is unknown.
    float Duration(const std::string& animation) const;

    /// Poses `animation` (empty: no animation, the set-up pose) of `skin` (empty: none) at
    /// `seconds` (clamped to the duration), frozen; the skin resets the slots to its set-up pose,
    /// so SetAttachment after this. False, and a test failure, when the animation or skin is unknown.
    bool Pose(const std::string& animation, float seconds, const std::string& skin = "");
    /// Pose(), then the posed world bounds (what culling and layouts see).
    engine::Rect Bounds(const std::string& animation, float seconds, const std::string& skin = "");

    // What the current pose shows. A slot shows something when it has an attachment, is not
    // transparent and is not scaled to nothing. An unknown slot or bone is a test failure.
    /// The corners of the slot's picture (bottom-left, bottom-right, top-right, top-left);
    /// empty when the slot shows nothing.
    std::vector<engine::Vec2> SlotQuad(const std::string& slot) const;
    /// The union of the named slots' pictures (none named: every slot); zero size at the
    /// origin when none shows.
    engine::Rect DrawnBounds(const std::vector<std::string>& slots = {}) const;
    /// A bone's origin.
    engine::Vec2 BonePosition(const std::string& bone) const;
    /// The name of the attachment the slot draws (keyed, skin or set-up); "" for none.
    std::string DrawnAttachment(const std::string& slot) const;

    /// Installs an offscreen render of `view` (world units, default 6.4 x 3.6 around the
    /// skeleton's feet) at 100 px per unit on a plain background. False, with the reason in
    /// `why`, when there is no display or no OpenGL, and in sanitizer builds: the caller skips.
    bool EnableRendering(std::string& why, engine::Rect view = {-3.2f, -0.6f, 6.4f, 3.6f});
    /// Pose(), then Frame().
    engine::Image Render(const std::string& animation, float seconds, const std::string& skin = "",
                         const std::string& screenshot = "");
    /// One drawn frame of the current pose, read back (row 0 at the top). Needs EnableRendering.
    /// With LUMEKO_SCREENSHOT_DIR set and a `screenshot` name, also saved there as that PNG file.
    engine::Image Frame(const std::string& screenshot = "");
    /// The pixels a world rectangle covers in Render's images (x, y is the top-left pixel).
    engine::Rect PixelRect(engine::Rect world) const;

    engine::SkeletonAnimation& Skeleton() { return *skeleton_; }
    engine::SkeletonRenderer& Renderer() { return *renderer_; }
    TestEngine& Engine() { return engine_; }

    static constexpr engine::Rgba8 kBackground{128, 128, 128, 255};

private:
    TestEngine engine_;
    engine::SkeletonAnimation* skeleton_ = nullptr;
    engine::SkeletonRenderer* renderer_ = nullptr;
    engine::RenderSystem* render_ = nullptr;
    engine::Camera* camera_ = nullptr;
    engine::Rect view_;
};

/// How many pixels inside `region` (pixels, top-left origin, clipped to the images) differ by
/// more than `tolerance` in any channel. The images must have the same size.
int CountDifferingPixels(const engine::Image& a, const engine::Image& b, engine::Rect region,
                         int tolerance = 8);
/// How far two SlotQuad results of one slot lie apart: the largest distance between matching
/// corners, and 1 when the slot shows at one of the two moments only.
float QuadGap(const std::vector<engine::Vec2>& a, const std::vector<engine::Vec2>& b);
/// Slot `slot` of skeleton file `path` at two moments: `animationA` at `timeA`, `animationB`
/// at `timeB`.
struct SlotMotion {
    std::string path, animationA;
    float timeA;
    std::string animationB;
    float timeB;
    std::string slot;
};
/// Expects both animations to be known and the slot to move between the two moments (its
/// QuadGap above 0.02): the animation shows what its name says.
void ExpectSlotMoves(const SlotMotion& motion);
/// At least `atLeast` differing pixels in the region.
bool PixelsDiffer(const engine::Image& a, const engine::Image& b, engine::Rect region, int atLeast = 20,
                  int tolerance = 8);

}  // namespace lumeko::testing
