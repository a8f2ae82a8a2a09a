/*
 * Maps a flower kind, 0 to 2, to the path of its skeleton data; any other kind gives an empty
 * path.
 */
#include "game/core/flower_kinds.h"

std::string FlowerSkeletonPath(int kind) {
    switch (kind) {
        case 0:
            return "game01_livingroom/source/export/pot_e_flower_pansy_SkeletonData";
        case 1:
            return "game01_livingroom/source/export/pot_e_flower_tulip_SkeletonData";
        case 2:
            return "game01_livingroom/source/export/pot_e_flower_white_SkeletonData";
        default:
            return "";
    }
}
