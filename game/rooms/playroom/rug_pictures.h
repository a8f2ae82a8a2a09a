#pragma once

#include <string>

// The rugs the child can choose: the rug scene's stickers, the picture the tent scene lays under
// the tent and the hub's tent skins all count them 0, 1, 2 in this order.
namespace rug_pictures {

inline constexpr int kRugCount = 3;
inline constexpr const char* kRugFolder = "game05_playroom/source/02_rug/";
inline constexpr const char* kTentFolder = "game05_playroom/source/02_tent/";
inline constexpr const char* kNames[kRugCount] = {"flower", "heart", "circle"};

/// The small picture of rug `index` on the bar.
inline std::string StickerPicture(int index) {
    return std::string(kRugFolder) + "rug_sticker_" + kNames[index];
}
/// The whole rug `index` as it lies on the floor.
inline std::string RugPicture(int index) {
    return std::string(kRugFolder) + "rug_real_" + kNames[index];
}
/// `index` when it names one of `count` rugs, else rug 0: a stale or hand-edited saved value
/// must still draw a rug.
inline int ValidRug(int index, int count = kRugCount) {
    return index >= 0 && index < count ? index : 0;
}

}  // namespace rug_pictures
