/*
 * Builds a scrolling tray as scene objects: a touchable body picture, a mask for the visible
 * window, a touch blocker beyond each end of that window, and two strips with the same item
 * copies. The general builder takes two callbacks that add the concrete tray and item components,
 * so the fridge and closet variants share all the rest. Objects are created and entered in the
 * tray's lists first; the tray is initialised last, when the lists are complete.
 */
#include "game/core/scrolling_tray_layout.h"

#include <algorithm>
#include <string>

#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "game/core/activity_kit.h"
#include "game/core/closet_stickerbar.h"
#include "game/core/fridge_stickerbar.h"
#include "game/core/small_effects.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kPixelsPerUnit = 100;
constexpr float kBlockerDepth = 4;
/// Over the copies in the column, under a pulled-out one.
constexpr int kBlockerOrder = 40;

engine::PictureSize Pixels(Vec2 size) {
    // The cast cuts off fractions: 1.5 by 2 units become 150 by 200 pixels.
    return {static_cast<int>(size.x * kPixelsPerUnit), static_cast<int>(size.y * kPixelsPerUnit)};
}

engine::SpriteRenderer& Drawn(engine::Object& object, const std::string& path, Vec2 size, int order) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(
        activity_kit::Picture(object.GetEngine(), path, {0.5f, 0.5f}, Pixels(size)));
    sprite.SetSortingOrder(order);
    return sprite;
}

/// One item per picture or skeleton, whichever list is longer.
size_t ItemCount(const ScrollingTrayLayout& layout) {
    // With three pictures and five skeletons there are five items, and items 3 and 4 have no
    // picture to fall back on.
    return std::max(layout.pictures.size(), layout.skeletons.size());
}

/// The copy's drawing: item k's skeleton when it has one, else its picture; both inside the window.
void DrawItem(engine::Object& copy, const ScrollingTrayLayout& layout, size_t k) {
    // An empty skeleton path marks an item that is drawn from its picture, so both kinds can be
    // mixed in one tray.
    const bool skeletal = k < layout.skeletons.size() && !layout.skeletons[k].empty();
    if (!skeletal) {
        Drawn(copy, k < layout.pictures.size() ? layout.pictures[k] : std::string(), layout.itemSize,
              layout.itemOrder)
            .SetMaskInteraction(engine::MaskInteraction::VisibleInsideMask);
        return;
    }
    copy.AddComponent<engine::SkeletonAnimation>().SetDataPath(layout.skeletons[k]);
    auto& mesh = copy.AddComponent<engine::SkeletonRenderer>();
    mesh.SetSortingOrder(layout.itemOrder);
    mesh.SetMaskInteraction(engine::MaskInteraction::VisibleInsideMask);
}

/// Catches the touches on the copies that scroll beyond the window line at `y` (above it
/// with `upward`, else below it).
TouchBlocker& WindowBlocker(engine::Object& tray, const char* name, float y, bool upward, float width) {
    engine::Object& object = tray.CreateChild(name);
    object.SetLocalPosition({0, y, 0});
    const Vec2 size{width, kBlockerDepth};
    // The object sits on the window line, so half the depth moves the touch box wholly outside.
    // With the top line at 3 it is centred at 5 and spans 3 to 7; with the bottom line at -2 it
    // spans -6 to -2.
    const Vec2 offset{0, upward ? kBlockerDepth / 2 : -kBlockerDepth / 2};
    Drawn(object, "tray_window_blocker", size, kBlockerOrder);  // hidden when it starts
    activity_kit::Touchable(object, size, offset, false);
    return object.AddComponent<TouchBlocker>();
}

}  // namespace

ScrollingTray& BuildScrollingTray(engine::Scene& scene, const ScrollingTrayLayout& layout,
                                  const std::function<ScrollingTray&(engine::Object&)>& addTray,
                                  const std::function<ScrollingTrayItem&(engine::Object&)>& addItem) {
    engine::Object& body = scene.CreateObject(layout.name);
    body.SetPosition(layout.position);
    // Without a body picture the tray's name doubles as the picture path.
    Drawn(body, layout.bodyPicture.empty() ? layout.name : layout.bodyPicture, layout.bodySize,
          layout.bodyOrder);
    activity_kit::Touchable(body, layout.bodySize);
    ScrollingTray& tray = addTray(body);
    // Scaling the whole column at a press would shift every slot.
    tray.isBiggerOnClick = false;

    // Both edges are heights relative to the body. A top of 3 and a bottom of -2 give a mask 5
    // high, centred at 0.5.
    const float windowHeight = layout.windowTop - layout.windowBottom;
    engine::Object& mask = body.CreateChild("Window");
    mask.SetLocalPosition({0, (layout.windowTop + layout.windowBottom) / 2, 0});
    mask.AddComponent<engine::SpriteMask>().SetRectSize({layout.bodySize.x, windowHeight});
    tray.blockers.emplace_back(&WindowBlocker(body, "BlockerTop", layout.windowTop, true, layout.bodySize.x));
    tray.blockers.emplace_back(
        &WindowBlocker(body, "BlockerBottom", layout.windowBottom, false, layout.bodySize.x));

    // Both strips hold the full set of items, and listItem takes strip 0 first. With four items it
    // has eight entries, and copy k of strip a is at a * 4 + k.
    for (int a = 0; a < 2; ++a) {
        engine::Object& strip = body.CreateChild("Strip" + std::to_string(a));
        tray.listObjParent.emplace_back(&strip);
        for (size_t k = 0; k < ItemCount(layout); ++k) {
            engine::Object& copy = strip.CreateChild("Item" + std::to_string(k) + "_" + std::to_string(a));
            DrawItem(copy, layout, k);
            activity_kit::Touchable(copy, layout.itemSize).touchCollider->SetTrigger(true);
            activity_kit::Kinematic(copy);
            ScrollingTrayItem& item = addItem(copy);
            item.layerOver = layout.targetLayer;
            tray.listItem.emplace_back(&item);
        }
    }
    // Must stay after the loops, since the blockers, strips and items are entered in the tray's
    // lists up to this point.
    tray.InitStickerbar();
    return tray;
}

FridgeStickerbar& BuildFridgeStickerbar(engine::Scene& scene, const ScrollingTrayLayout& layout) {
    ScrollingTray& tray = BuildScrollingTray(
        scene, layout,
        [](engine::Object& body) -> ScrollingTray& { return body.AddComponent<FridgeStickerbar>(); },
        [](engine::Object& copy) -> ScrollingTrayItem& {
            // Added first, so it is already on the copy when the food component is added.
            copy.AddComponent<SortingOrderObject>();
            return copy.AddComponent<FridgeFood>();
        });
    // The cast holds because the builder returns the very tray that the first callback added.
    return static_cast<FridgeStickerbar&>(tray);
}

ClosetStickerbar& BuildClosetStickerbar(engine::Scene& scene, const ScrollingTrayLayout& layout,
                                        float slideIn) {
    ScrollingTray& tray = BuildScrollingTray(
        scene, layout,
        [slideIn](engine::Object& body) -> ScrollingTray& {
            // The slide is set up before the tray component joins the same body; slideIn is
            // captured by value.
            auto& slide = body.AddComponent<InOutObject>();
            slide.isStickerBar = true;
            slide.offsetFromLimit = slideIn;
            return body.AddComponent<ClosetStickerbar>();
        },
        [](engine::Object& copy) -> ScrollingTrayItem& {
            copy.AddComponent<RenderingObject>();
            return copy.AddComponent<ClosetSticker>();
        });
    return static_cast<ClosetStickerbar&>(tray);
}
