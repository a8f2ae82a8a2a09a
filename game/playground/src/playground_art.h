#pragma once

#include <string>

// Where the playground's pictures and skeletons lie.
namespace playground_art {

inline constexpr const char* kSource = "game07_playground/source/";

/// A picture of the playground's source folder.
inline std::string Picture(const std::string& name) {
    return kSource + name;
}
/// The figure of the menu, the opening and the result for a character index (-1..2).
std::string FigureSkeleton(int index);
/// The mower of a character index.
std::string MowerSkeleton(int index);

}  // namespace playground_art
