/*
 * Builds the asset names of a character's skeletons around its token, so index -1 gives a figure
 * name ending in "mini_figure_tami".
 */
#include "game/playground/src/playground_art.h"

#include "game/playground/playground_frame.h"

namespace playground_art {

std::string FigureSkeleton(int index) {
    return std::string(kSource) + "export/common/mini_figure_" + playground::Token(index);
}

std::string MowerSkeleton(int index) {
    return std::string(kSource) + "export/05_mini_grass/mini_grass_c_" + playground::Token(index) +
           "_SkeletonData";
}

}  // namespace playground_art
