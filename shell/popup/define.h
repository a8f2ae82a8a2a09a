/*
 * Fixes at compile time the popup kinds and the colours, durations and sizes that the popup module
 * shares.
 */
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace Norvu::Module::Popup {

/// A colour from 0..255 channels.
constexpr engine::Color Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // The float divisor keeps the fraction: 178 gives about 0.698, where integer division would
    // give 0.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

/// The popup kinds; the value indexes the manager's templates.
enum class EType : int {
    None = -1,
    SimpleOneButton = 0,
    Exception = 1,
    Advertisement = 2,
    Affiliate = 3,
    ReviewStar = 4,
    ReviewInput = 5,
    Kidslock = 6,
    Setting = 7,
    Home = 8,
    Image4Button = 9,
    PrivacyPolicy = 10,
    // Equals the number of real kinds and sizes PopupManager::POPUP_PATHS, so a new kind goes
    // before it, with its path at the same index there.
    Length = 11,
};

/// Constants of the popup module.
struct Define {
    static constexpr engine::Color ACTIVE_TEXT_COLOR = Rgba(72, 42, 20, 255);
    static constexpr engine::Color INACTIVE_TEXT_COLOR = Rgba(129, 129, 129, 255);
    static constexpr engine::Color TOAST_TEXT_COLOR = Rgba(255, 255, 255, 255);
    static constexpr engine::Color TOAST_BACKGROUND_COLOR = Rgba(0, 0, 0, 178);
    static constexpr float TOAST_DURATION = 2.0f;
    static constexpr float TOAST_FADEOUT_DURATION = 0.3f;
    static constexpr int TOAST_FONT_SIZE = 26;
    static constexpr float TOAST_BOTTOM_PADDING = 48.5f;
    static constexpr float DIM_FADE_VALUE = 0.35f;
    // About 0.588, against 0.35 for DIM_FADE_VALUE.
    static constexpr float ADVERTISEMENT_DIM_FADE_VALUE = 150.0f / 255.0f;
};

}  // namespace Norvu::Module::Popup
