/*
 * Compares two colours channel by channel, alpha included, and on failure reports both colours and
 * the tolerance.
 */
#include "tests/support/pixels.h"

#include <cstdlib>

namespace lumeko::testing {

::testing::AssertionResult Near(engine::Rgba8 actual, engine::Rgba8 expected, int tolerance) {
    // The limit is inclusive: with tolerance 3, 250 against 253 passes and 250 against 254 fails.
    auto close = [&](uint8_t a, uint8_t e) { return std::abs(int(a) - int(e)) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    // Without the int casts, uint8_t channels would print as characters.
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ", " << int(actual.a) << "), want (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a)
                                         << ") within " << tolerance;
}

}  // namespace lumeko::testing
