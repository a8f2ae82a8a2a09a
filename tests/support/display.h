#pragma once

#include <string>

namespace lumeko::testing {

/// Makes sure an X display exists: DISPLAY as set, or a private Xvfb started for this process
/// (it picks a free display itself and ends with the process). False, with the reason, when none.
bool EnsureDisplay(std::string& why);

}  // namespace lumeko::testing
