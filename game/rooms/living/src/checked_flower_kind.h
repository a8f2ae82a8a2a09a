#pragma once

#include <string>
#include <string_view>

#include "engine/core/log.h"

/// `kind` when it names one of the three flowers (0..2); else the pansy, logged with `where`.
inline int CheckedFlowerKind(int kind, std::string_view where) {
    if (kind >= 0 && kind < 3)
        return kind;
    engine::LogWarning(std::string(where) + ": unknown flower kind " + std::to_string(kind) +
                       ", pansy shown");
    return 0;
}
