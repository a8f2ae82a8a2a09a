#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/routine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"

/// How characters, animated props and tools change how they look: wraps the object's skeletal
/// animation (track 0, skins, attachments, slot colours), sprite renderer and skeleton renderer.
class RenderingObject : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> _skeletonAnimation;
    engine::Ref<engine::SpriteRenderer> _sprite;
    engine::Ref<engine::SkeletonRenderer> _mesh;
    int _sortingOrderOrg = 0;
    int sortingOrderFront = 50;
    bool _isInit = false;

    /// Once: takes the object's components and records the own drawing order.
    void Init();
    void BringForward();
    void PutBack();
    /// Both renderers to `order`; isOrg also makes it the own order.
    void SetSortingOrder(int order, bool isOrg);
    void SetMaskInteraction(engine::MaskInteraction mask);
    /// Starts the animation on track 0; bSet freezes it (time scale 0) at fRate of its length.
    void SetAnimation(const std::string& strAnimation, bool bLoop, bool bSet, float fRate);
    float GetAnimationEnd() const;
    std::string GetAnimationName() const;
    /// Tweens the sprite's alpha (default ease); nothing without a sprite renderer.
    void DoFade(float alpha, float duration);
    void SetSkeletonDataAsset(const std::string& path);
    /// Sets the skin and applies the set-up pose at once.
    void SetSkin(const std::string& skinName);
    void SetAttachment(const std::string& slotName, const std::string& attachmentName);
    /// Duration 0: the slot becomes (1, 1, 1, fade) now; else a routine moves it there. A goal
    /// outside 0..1 is clamped first, so the routine always ends.
    void SetSlotFade(const std::string& slot, float fade, float duration);
    /// Runs the frozen track 0 back to time 0, then actionDone; an empty track calls it at once.
    void Rewind(std::function<void()> actionDone);
    /// Runs track 0 forward to its end, then actionDone; the caller starts it.
    engine::Routine CPlay(std::function<void()> actionDone);
    void SetSprite(const std::string& path);
    /// The sprite becomes a grey copy of its texture (whole texture, centre pivot, 100 ppu).
    void SetGray();
    /// Alpha above 0: (g, g, g, alpha) with g = 0.299 r + 0.587 g + 0.114 b; else (0, 0, 0, 0).
    static std::shared_ptr<engine::Texture> GetGrayClone(const engine::Texture& t, bool applyImmediately = true);

protected:
    void OnStart() override { Init(); }

private:
    engine::Routine SlotFadeRoutine(std::string slot, float fade, float duration);
    engine::Routine RewindRoutine(std::function<void()> actionDone);
};
