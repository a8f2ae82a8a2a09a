#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumeko::service {

/// The promotion pictures the stand-in draws itself, at the sizes a real service sends, as PNG
/// bytes: "app_N.png" and "video.png" icons of 192 x 192, "banner_N.png" of 1200 x 300,
/// "popup_N.png" and "event_N.png" of 800 x 600 (N from 1 to 99, each with its own colour).
/// None for any other name.
std::optional<std::string> DrawnPicture(std::string_view name);

}  // namespace lumeko::service
