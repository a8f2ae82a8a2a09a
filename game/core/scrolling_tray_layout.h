#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/core/scrolling_tray.h"
#include "game/core/scrolling_tray_item.h"

class ClosetStickerbar;
class FridgeStickerbar;

/// The authored parts of a scrolling tray: its body, two strips of every item's copies, the
/// window's two blockers and the mask that hides the copies outside the window.
struct ScrollingTrayLayout {
    std::string name = "Stickerbar";
    engine::Vec3 position{};
    /// One picture per item, top slot first; each item lies twice on the tray.
    std::vector<std::string> pictures;
    /// Skeleton data files by item, drawn instead of the item's picture (an item without one,
    /// or with an empty path, keeps its picture). Their origin is the item's centre.
    std::vector<std::string> skeletons;
    engine::Vec2 itemSize{1.4f, 1.4f};
    std::string bodyPicture;
    engine::Vec2 bodySize{2.0f, 6.2f};
    /// The window's upper and lower lines, from the tray's origin.
    float windowTop = 2.9f;
    float windowBottom = -3.1f;
    /// Layer of the targets the items are dropped on.
    int targetLayer = 0;
    int bodyOrder = 1;
    int itemOrder = 3;
};

/// Builds the tray in the scene: `addTray` puts the variant's tray on the body, `addItem` the
/// variant's item on each copy (which already has its sprite or skeleton, touch box and
/// kinematic body).
/// The copies are numbered and placed (InitStickerbar); the tray starts scrolling at once.
ScrollingTray& BuildScrollingTray(engine::Scene& scene, const ScrollingTrayLayout& layout,
                                  const std::function<ScrollingTray&(engine::Object&)>& addTray,
                                  const std::function<ScrollingTrayItem&(engine::Object&)>& addItem);

/// A fridge tray: each food with a SortingOrderObject (front order 50).
FridgeStickerbar& BuildFridgeStickerbar(engine::Scene& scene, const ScrollingTrayLayout& layout);
/// A closet bar: each item with a RenderingObject, the bar with an InOutObject that slides it
/// in to `slideIn` from the visible area's right edge.
ClosetStickerbar& BuildClosetStickerbar(engine::Scene& scene, const ScrollingTrayLayout& layout,
                                        float slideIn);
