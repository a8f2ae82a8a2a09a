#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

// The blackboard's authored data as tables, so a scene can be built from the real layout or, in
// tests, from a changed copy of it.
namespace board_layout {

inline constexpr const char* kFolder = "game05_playroom/source/03_board/";
/// Physics layers: the tray (the magnets' target) and the case slots (the markers' target).
inline constexpr int kTrayLayer = 11;
inline constexpr int kSlotLayer = 12;

/// A thing lying somewhere: picture, world (or popup-local) place, tilt in degrees.
struct Piece {
    std::string picture;
    engine::Vec3 place{};
    float angle = 0;
};

struct Layout {
    /// The chalk doodle's picture, drawn at its centre.
    std::string doodle = "board_doodle";
    /// false: the doodle starts already wiped (a transparent picture of the same size).
    bool doodleDrawn = true;
    engine::Vec3 doodlePlace{0, 0.62f, 0};
    /// Side of the eraser's round pad, in pixels.
    int brushSide = 90;
    std::vector<Piece> magnets;
    /// Slot places on the tray, from its centre.
    std::vector<engine::Vec3> traySlots;
    /// Markers in the popup, popup-local.
    std::vector<Piece> pens;
    /// Case slot places, from the case's centre.
    std::vector<engine::Vec3> caseSlots;
    /// Effect templates to build (the scene reads entries 0, 2 and 3).
    int particles = 4;
};

/// The blackboard as the game ships it: five magnets for five tray slots, four markers for the
/// four holes of the case.
const Layout& Default();
/// Builds the scene from `layout` and logs every list that falls short of what the scene needs.
void Build(engine::Scene& scene, const Layout& layout);

}  // namespace board_layout
