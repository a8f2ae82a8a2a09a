#pragma once

#include "engine/core/math.h"

/// Half width and half height of the visible game area, world units.
engine::Vec2 RewardVisibleHalf();
