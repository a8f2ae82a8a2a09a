#pragma once

#include <array>

#include "engine/core/math.h"

// Where the pool scene places its parts (world units). The pool lies left of the middle, seen
// from the front and above; the tools come in from the right, the toy tray at the right edge.
namespace pool_layout {

/// Physics layers: the floating leaves, the water the jet lands on, the toys' places (one a toy).
inline constexpr int kLeafLayer = 20;
inline constexpr int kWaterLayer = 21;
inline constexpr int kPlaceLayer = 22;

/// The zooming part (the pool and its water) and its scale before the zoom.
inline constexpr engine::Vec3 kPoolAt{-0.9f, -0.55f, 0};
inline constexpr float kZoomStart = 0.82f;
/// The water line's local height in the pool at the start (full above 0.29).
inline constexpr float kWaterStartY = -0.5f;

/// The dirty surface on the low water, in world units, and its picture's size in pixels.
inline constexpr engine::Vec2 kDirtAt{-0.9f, -1.53f};
inline constexpr int kDirtWidthPx = 740;
inline constexpr int kDirtHeightPx = 104;
inline constexpr int kBrushPx = 112;

/// Leaves on the water, local to the water line.
inline constexpr std::array<engine::Vec3, 12> kLeavesAt = {{
    {-4.0f, -0.35f, 0},
    {-3.2f, -0.95f, 0},
    {-2.4f, -0.4f, 0},
    {-1.6f, -1.05f, 0},
    {-0.8f, -0.5f, 0},
    {0.0f, -1.0f, 0},
    {0.7f, -0.3f, 0},
    {1.5f, -0.9f, 0},
    {2.3f, -0.45f, 0},
    {3.0f, -1.05f, 0},
    {3.7f, -0.5f, 0},
    {-0.2f, -0.25f, 0},
}};

/// Tools where they stand once slid in (they wait kSlide to the right until then).
inline constexpr float kSlide = 6;
inline constexpr engine::Vec3 kNetIn{4.2f, -1.3f, 0};
inline constexpr engine::Vec3 kHoseIn{3.4f, 1.3f, 0};
/// The hose's tap, where its pipe ends.
inline constexpr engine::Vec3 kTapAt{5.7f, -2.7f, 0};
inline constexpr engine::Vec3 kHandIn{-4.6f, -2.2f, 0};

/// The toy tray: its body off-screen at the right, slid in to this far from the visible edge.
inline constexpr engine::Vec3 kTrayHome{9.5f, -0.45f, 0};
inline constexpr float kTraySlideIn = 1.25f;
/// The toys' places in the zoomed pool, by toy.
inline constexpr std::array<engine::Vec3, 6> kPlacesAt = {{
    {-3.6f, -1.5f, 0},
    {2.5f, -1.2f, 0},
    {-1.6f, -0.75f, 0},
    {1.1f, -2.05f, 0},
    {-0.7f, -2.0f, 0},
    {0.3f, -0.9f, 0},
}};

/// The popups' centre; the pump's handle rests at kHandleRestY and counts a stroke near 0.21.
inline constexpr engine::Vec3 kPopupAt{0, 0.2f, 0};
inline constexpr engine::Vec3 kPumpIn{-1.7f, -0.5f, 0};
inline constexpr float kHandleAbovePump = 2.1f;
inline constexpr float kPumpRise = 4.5f;
inline constexpr engine::Vec3 kRingAt{1.6f, -0.2f, 0};
/// The octopus and the hose of the fountain popup (the hose comes in to x 0.32).
inline constexpr engine::Vec3 kOctopusAt{-2.7f, -0.2f, 0};
inline constexpr engine::Vec3 kPopupHoseIn{0.32f, 0.1f, 0};
inline constexpr float kPopupHoseSlide = 4;

}  // namespace pool_layout
