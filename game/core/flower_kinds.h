#pragma once

#include <string>

/// The three flowers the child can plant in the living room's pots (0 pansy, 1 tulip, 2 white
/// flower): the skeleton data of kind `kind`, "" for any other kind. The pot scene, the sun
/// scene and the living-room hub all show them.
std::string FlowerSkeletonPath(int kind);
