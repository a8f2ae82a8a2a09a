#pragma once

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/core/scrolling_tray.h"
#include "game/core/scrolling_tray_item.h"

class PoolSticker;
class PoolTubePopup;
class PoolFountainPopup;
class PoolPumpHandle;
class PoolPopupHose;

/// The pool's toy tray: the scrolling tray with the toys' guides in the pool, the swim ring
/// (toy 4) and the octopus fountain (toy 5) opening their popups once dropped, and the step's
/// end once every toy is in the pool and both popups are done. It blocks with its own input
/// switches (the tray's and every toy's together).
class PoolStickerBar : public ScrollingTray {
public:
    static constexpr int kTubeToy = 4;
    static constexpr int kFountainToy = 5;
    static constexpr int kToys = 6;
    static constexpr float kSlowSpeed = 0.8f;
    static constexpr float kPopupPause = 0.5f;
    static constexpr engine::Vec3 kFountainEffectAt{0.29f, 2.4f, 0};

    /// One guide per toy index, drawn over the toy's place in the pool.
    std::vector<engine::Ref<engine::SpriteRenderer>> listGuide;
    engine::Ref<InOutObject> _inOut;
    engine::Tween seqNontouch;
    bool _isTubeDone = false;
    bool _isFountainDone = false;
    engine::Ref<PoolTubePopup> tubePopup;
    engine::Ref<PoolFountainPopup> fountainPopup;
    engine::Ref<PoolPumpHandle> handle;
    engine::Ref<PoolPopupHose> hose;

    using CommonObject::Init;
    /// The completion callback; numbers the copies and hands every toy SetActiveLeft.
    void Init(std::function<void()> action);
    PoolSticker* Sticker(int position) const;
    /// The row "yard_2_tools_bar_appear", then the slide in.
    engine::Tween MoveIn();
    /// The row "yard_2_tools_bar_disappear", then the slide out.
    engine::Tween MoveOut();
    /// The guide sound, then the open popup's hint or the tray's pulse; kept in seqNontouch.
    engine::Tween SetNontouchStickerbar();
    /// Completes the kept hint (a pulsing toy ends at its own scale).
    void KillNonTouchStickerBar();
    /// The popups' completion callbacks: the tray back on and scrolling, then CheckDone.
    void ClearTube();
    void ClearFountain();
    /// With no toy left and both popups done: the slide out, then the completion callback (once).
    void CheckDone();
    /// Guide `index` shown, blinking; none: nothing.
    void ShowGuide(int index);
    void HideGuide();
    /// Every toy on or off; the tray itself untouched.
    void SetActiveLeft(bool active);
    /// The tray's input (with a release when asked) and every toy's without.
    void Inactivate(bool bReleased) override;
    void Activate() override;
    /// The step's end has been asked for.
    bool Finished() const { return finished_; }

    float SlowSpeed() const override { return kSlowSpeed; }
    void Unblock() override { Activate(); }
    void BlockForSettling() override { Inactivate(false); }
    void OnSettled() override { Activate(); }
    void OnEmpty() override { CheckDone(); }
    /// Toys 4 and 5: the tray stays off and their popup opens after a pause.
    bool HoldAfterRemoval(int kind) override;
    void PlayGuideSound() override;
    /// Around the entry's current scale.
    engine::Vec3 PulseScale(const engine::Object& entry) const override { return entry.LocalScale(); }

protected:
    void StartAdditional() override;
    void OnBodyPressed() override;
    void OnBodyReleased() override;

private:
    void Resume();

    std::function<void()> _actionClear;
    bool finished_ = false;
};

/// A toy on the pool tray, drawn by its skeleton ("drop", then "float" once in the pool). Pulled
/// out it grows to its size in the pool and its place's guide blinks; let go over its place it
/// moves there, leaves the tray and floats.
class PoolSticker : public ScrollingTrayItem {
public:
    static constexpr int kFloatOrder = 6;

    engine::Ref<RenderingObject> _rendering;
    engine::Vec3 _scaleOrg = engine::Vec3::One();
    std::function<void(bool)> _setStickerbarLeftActive;

    using CommonObject::Init;
    /// The callback that switches every toy of the tray.
    void Init(std::function<void(bool)> setLeftActive) {
        _setStickerbarLeftActive = std::move(setLeftActive);
    }
    /// The toy's scale in the pool: toys 0, 1, 4 and 5 grow, 2 and 3 keep their own.
    engine::Vec3 PoolScale() const;
    /// In the pool, floating (tests).
    bool Floating() const { return floating_; }

    void SetMaskInteraction(engine::MaskInteraction mask) override;
    engine::Vec3 RestScale() const override { return _scaleOrg; }

protected:
    void StartAdditional() override;
    void OnPressExtras() override;
    void OnPullOutExtras() override;
    void PrepareRelease() override;
    void OnReleasedAdditional() override;
    bool TryPlace(engine::Object& place) override;
    void OnReturnStarted() override;
    void PutBackOrder() override;
    void OnReturnLanded() override;

private:
    PoolStickerBar* Tray() const;
    void Drop();
    engine::Routine CDropItem();

    bool floating_ = false;
};
