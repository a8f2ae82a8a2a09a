#pragma once

#include <array>

#include "engine/core/math.h"

// Where the toilet scene places its parts (world units; the bowl is at the screen's middle).
namespace toilet_layout {

struct PixelSize {
    int x, y;
};

/// The bowl's inside: the stain, the foam and the foam layer are centred here.
inline constexpr engine::Vec3 kBowlAt{0, -0.4f, 0};
inline constexpr PixelSize kBowlPixels{480, 290};
inline constexpr int kFoamBrushRadius = 45;
inline constexpr engine::Vec3 kWaterAt{0, -0.85f, 0};
inline constexpr engine::Vec3 kDrainAt{0, -1.0f, 0};

/// Tools where they stand once slid in (they wait 6 to the right until then).
inline constexpr engine::Vec3 kSwatterIn{4.6f, -1.6f, 0};
inline constexpr engine::Vec3 kPlungerIn{4.4f, 1.8f, 0};
inline constexpr engine::Vec3 kCleanerIn{4.6f, -2.3f, 0};
/// The bottle's nozzle mist, from the bottle's origin.
inline constexpr engine::Vec3 kNozzle{-1.0f, 1.95f, 0};
inline constexpr engine::Vec3 kBrushIn{4.6f, -1.9f, 0};
inline constexpr engine::Vec3 kHandIn{-4.9f, -2.4f, 0};
inline constexpr engine::Vec3 kPopupAt{0, 0.2f, 0};
inline constexpr engine::Vec3 kLeverPivot{-0.9f, 0.25f, 0};

inline constexpr std::array<engine::Vec3, 6> kSpraySpotsAt = {{
    {-1.5f, -0.3f, 0},
    {1.5f, -0.3f, 0},
    {0, 0.35f, 0},
    {-0.7f, -1.0f, 0},
    {0.8f, -1.0f, 0},
    {0, -0.45f, 0},
}};

inline constexpr std::array<engine::Vec3, 8> kBubblesAt = {{
    {-1.7f, -0.3f, 0},
    {-1.0f, 0.35f, 0},
    {-0.5f, -0.8f, 0},
    {0, 0.2f, 0},
    {0.6f, 0.45f, 0},
    {1.1f, -0.6f, 0},
    {1.7f, -0.1f, 0},
    {0.2f, -1.15f, 0},
}};

/// The drain path of the finish: a swirl ending in the drain.
inline constexpr std::array<engine::Vec3, 6> kBubblePathAt = {{
    {-1.5f, -0.5f, 0},
    {1.2f, -0.6f, 0},
    {-0.8f, -0.85f, 0},
    {0.55f, -0.95f, 0},
    {-0.2f, -1.0f, 0},
    {0, -1.0f, 0},
}};

inline constexpr std::array<engine::Vec3, 42> kScrubSpotsAt = {{
    {-0.91f, -1.36f, 0}, {-0.46f, -1.36f, 0}, {0, -1.36f, 0},      {0.46f, -1.36f, 0},  {0.91f, -1.36f, 0},
    {-1.37f, -0.97f, 0}, {-0.91f, -0.97f, 0}, {-0.46f, -0.97f, 0}, {0, -0.97f, 0},      {0.46f, -0.97f, 0},
    {0.91f, -0.97f, 0},  {1.37f, -0.97f, 0},  {-1.82f, -0.59f, 0}, {-1.37f, -0.59f, 0}, {-0.91f, -0.59f, 0},
    {-0.46f, -0.59f, 0}, {0, -0.59f, 0},      {0.46f, -0.59f, 0},  {0.91f, -0.59f, 0},  {1.37f, -0.59f, 0},
    {1.82f, -0.59f, 0},  {-1.82f, -0.21f, 0}, {-1.37f, -0.21f, 0}, {-0.91f, -0.21f, 0}, {-0.46f, -0.21f, 0},
    {0, -0.21f, 0},      {0.46f, -0.21f, 0},  {0.91f, -0.21f, 0},  {1.37f, -0.21f, 0},  {1.82f, -0.21f, 0},
    {-1.37f, 0.18f, 0},  {-0.91f, 0.18f, 0},  {-0.46f, 0.18f, 0},  {0, 0.18f, 0},       {0.46f, 0.18f, 0},
    {0.91f, 0.18f, 0},   {1.37f, 0.18f, 0},   {-0.91f, 0.56f, 0},  {-0.46f, 0.56f, 0},  {0, 0.56f, 0},
    {0.46f, 0.56f, 0},   {0.91f, 0.56f, 0},
}};

}  // namespace toilet_layout
