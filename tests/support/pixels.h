#pragma once

#include <gtest/gtest.h>

#include "engine/core/image.h"

namespace lumeko::testing {

/// Channel-wise comparison with a tolerance for blending and colour quantisation.
::testing::AssertionResult Near(engine::Rgba8 actual, engine::Rgba8 expected, int tolerance = 3);

}  // namespace lumeko::testing
