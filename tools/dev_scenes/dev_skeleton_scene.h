#pragma once

namespace engine {
class Engine;
}

namespace tools {

/// Default data file of "dev_skeleton" (under data/, no extension).
inline constexpr const char* kDevSkeletonDefaultData = "dev/skeleton_rig";

/// "dev_skeleton": a contact sheet of one skeleton data file, for art authors. The file is the
/// app setting `skeleton` (default kDevSkeletonDefaultData), the skin the setting `skin`
/// (default none). One row per animation, labelled with its name and duration; each row shows
/// the pose at 0, 25, 50, 75 and 100 % of the duration, frozen; every cell at the same scale
/// and origin, so motion shows as a change between cells; fitted to the screen.
void RegisterDevSkeletonScene(engine::Engine& engine);

}  // namespace tools
