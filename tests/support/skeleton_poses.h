#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/image.h"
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

/// One skeleton, frozen at chosen moments, on its own headless engine whose Resources read the
/// repository's data/ folder. For table tests of real data files:
///
///     SkeletonPoser tulip(LoadRepoSkeleton("game01_livingroom/source/01_pot/pot_grow_tulip_SkeletonData"));
///     EXPECT_LT(tulip.Bounds("pot/grow", 0.2f).height, tulip.Bounds("pot/grow", 1.8f).height);
///     std::string why;
///     if (!tulip.EnableRendering(why)) GTEST_SKIP() << why;
///     const engine::Image early = tulip.Render("pot/grow", 0.2f), late = tulip.Render("pot/grow", 1.8f);
///     EXPECT_TRUE(PixelsDiffer(early, late, tulip.PixelRect({-0.2f, 1.0f, 0.4f, 0.5f})));
///
/// The object stands at the world origin at scale 1.
class SkeletonPoser {
public:
    /// Null data: SkeletonData::Default().
    explicit SkeletonPoser(std::shared_ptr<const engine::SkeletonData> data);
    ~SkeletonPoser();
    SkeletonPoser(const SkeletonPoser&) = delete;
    SkeletonPoser& operator=(const SkeletonPoser&) = delete;

    /// Poses `animation` (empty: no animation, the set-up pose) of `skin` (empty: none) at
    /// `seconds` (clamped to the duration), frozen. False when the animation or skin is unknown.
    bool Pose(const std::string& animation, float seconds, const std::string& skin = "");
    /// Pose(), then the posed world bounds (what culling and layouts see).
    engine::Rect Bounds(const std::string& animation, float seconds, const std::string& skin = "");

    /// Installs an offscreen render of `view` (world units, default 6.4 x 3.6 around the
    /// skeleton's feet) at 100 px per unit on a plain background. False, with the reason in
    /// `why`, when there is no display or no OpenGL: the caller skips.
    bool EnableRendering(std::string& why, engine::Rect view = {-3.2f, -0.6f, 6.4f, 3.6f});
    /// Pose(), one drawn frame, read back (row 0 at the top). Needs EnableRendering.
    engine::Image Render(const std::string& animation, float seconds, const std::string& skin = "");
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
/// At least `atLeast` differing pixels in the region.
bool PixelsDiffer(const engine::Image& a, const engine::Image& b, engine::Rect region, int atLeast = 20,
                  int tolerance = 8);

}  // namespace lumeko::testing
