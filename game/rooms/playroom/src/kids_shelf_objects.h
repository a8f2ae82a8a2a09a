#pragma once

#include <array>

#include "engine/core/math.h"

// The ten objects of the playroom tidying, in the order every scene of the activity numbers
// them: 0..4 the toys (0 the rubber duck), 5..9 the books (9 the torn book).
namespace kids_shelf_objects {

inline constexpr const char* kFolder = "game05_playroom/source/03_shelf/";

struct Kind {
    const char* picture;
    /// Drawn and touched size, world units.
    engine::Vec2 size;
};

inline constexpr std::array<Kind, 10> kObjects = {{
    {"shelf_a_toy_duck", {1.1f, 1.0f}},
    {"shelf_a_toy_ball", {0.95f, 0.95f}},
    {"shelf_a_toy_car", {1.2f, 0.8f}},
    {"shelf_a_toy_bear", {1.0f, 1.15f}},
    {"shelf_a_toy_blocks", {1.1f, 0.9f}},
    {"shelf_a_book_red", {0.8f, 1.1f}},
    {"shelf_a_book_blue", {0.8f, 1.1f}},
    {"shelf_a_book_green", {0.8f, 1.1f}},
    {"shelf_a_book_yellow", {0.8f, 1.1f}},
    {"shelf_a_book_torn", {0.8f, 1.1f}},
}};

}  // namespace kids_shelf_objects
