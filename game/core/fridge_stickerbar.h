#pragma once

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/in_out_object.h"
#include "game/core/scrolling_tray.h"
#include "game/core/scrolling_tray_item.h"

class FridgeFood;

/// The fridge's food tray. Blocks the whole screen while a food is being let go and while the
/// tray settles; when the last food has left it saves isCleanFridge and calls the finish hook.
class FridgeStickerbar : public ScrollingTray {
public:
    float speedScrolling = 0.7f;
    /// The fridge scene's guides for a food's index, shown while a food is out of the tray.
    std::function<void(int index)> showGuides;
    std::function<void()> hideGuides;
    /// Over a guide at release: true when the guide took the food and placed it.
    std::function<bool(FridgeFood& food, engine::Object& guide)> tryPut;

    /// The listed copies (listItem), as foods.
    FridgeFood* Food(int position) const;
    void RemoveFood(FridgeFood& food);
    /// The guide sound, then the pulse of the next food (never killed by the scene).
    engine::Tween SetNontouchFoodStock() { return NontouchPulse(); }

    float SlowSpeed() const override { return speedScrolling; }
    /// The touch blocker down.
    void Unblock() override;
    void BlockForSettling() override;
    void OnSettled() override;
    /// isCleanFridge saved, then the finish hook; the touch blocker stays up.
    void OnEmpty() override;
    void PlayGuideSound() override;
};

/// A food on the fridge tray: a skeleton ("touch" when pulled out, "idle" on the way back,
/// "release" when placed) or a sprite, with a SortingOrderObject for its front order.
class FridgeFood : public ScrollingTrayItem {
public:
    engine::Ref<SortingOrderObject> sortingOrder;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    /// The animation "release".
    void PlayRelease() override;
    /// On its skeleton and its sprite, whichever it has.
    void SetMaskInteraction(engine::MaskInteraction mask) override;

protected:
    void StartAdditional() override;
    void OnPressExtras() override;
    void OnPullOutExtras() override;
    void PrepareRelease() override;
    bool TryPlace(engine::Object& guide) override;
    void OnReturnStarted() override;
    void PutBackOrder() override;

private:
    FridgeStickerbar* Tray() const;
    void Animate(const char* name, bool loop);
};
