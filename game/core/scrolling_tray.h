#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "framework/input/user_input.h"
#include "game/core/common_object.h"
#include "game/core/small_effects.h"

class ScrollingTrayItem;

/// What a tray and its items ask of their scene; a hook left empty does nothing.
struct ScrollingTraySceneHooks {
    std::function<void()> killHint;
    std::function<void()> rearmHint;
    /// The last item has left the tray (called once).
    std::function<void()> finish;
};

/// The endless vertical bar items are dragged out of: every item lies twice, in two strips
/// stacked one under the other, so the column seems to run on while it scrolls up by itself.
/// Local frame: strip 0 rests at y kTopLine + offset; slot k of a strip at y -kSlotPitch x k.
/// The fridge and the closet trays derive from it and differ in the overridable steps below.
class ScrollingTray : public CommonControlObject {
public:
    static constexpr float kSlotPitch = 1.75f;
    static constexpr float kTopLine = 1.42f;
    /// Fewer copies than this: the tray slows down and settles with its last three items.
    static constexpr int kSettleBelow = 7;
    static constexpr float kSnapRemainder = 0.5f;
    static constexpr float kCloseUpSeconds = 0.25f;

    /// Strip 0 and strip 1; every copy is a child of one of them.
    std::vector<engine::Ref<engine::Object>> listObjParent;
    /// 2m copies: the first m in strip 0 in slot order, the last m in strip 1 in the same order.
    std::vector<engine::Ref<ScrollingTrayItem>> listItem;
    /// Entry 0 above the tray's window, entry 1 below it: y + offsetY give the window's lines.
    std::vector<engine::Ref<TouchBlocker>> blockers;
    bool isSetting = true;
    bool isScrolling = true;
    /// Grows as the column moves up; kept within 0 .. StripLength() while free.
    float offset = 0;
    float offsetRate = 1;
    bool isLessThenThree = false;
    int indexNontouch = 0;
    ScrollingTraySceneHooks sceneHooks;

    /// Numbers the copies (both copies of an item share its index) and puts each in its slot;
    /// the scene calls it once when the tray's step begins. Named apart from the kit's Init.
    void InitStickerbar();
    /// 1 when offset < 0, -1 when offset > StripLength(), else 0.
    int GetSettingPosition() const;
    /// Moves the offset by a vertical finger movement (held item or none for the body); lets a
    /// held item that left the window go. False, changing nothing, once settled; else whether
    /// the offset left its range.
    bool AddOffSet(float dY, ScrollingTrayItem* item);
    /// Exchanges a held item with its twin copy (strip, slot and list place), so the coming
    /// wrap leaves it under the finger.
    void SwitchPosition(ScrollingTrayItem& item);
    /// Takes a placed item off the tray; the items below close up in kCloseUpSeconds, then the
    /// tray resumes and blocks, hands over or unblocks by the copies left. Not on it: nothing.
    void RemoveItem(ScrollingTrayItem& item);
    /// Keeps the three copies from list position n (clamped to those that exist), hides the rest.
    void RemoveRedundant(int n);
    void StopScrolling();
    void StartScrolling();
    /// The tray's part of the scene's idle hint: the guide sound, then the next settled item or
    /// both copies of the item just below the top line pulse.
    engine::Tween NontouchPulse();

    int Count() const { return static_cast<int>(listItem.size()); }
    /// One strip: half the copies times the slot pitch.
    float StripLength() const { return static_cast<float>(Count()) * 0.5f * kSlotPitch; }
    /// Where a window line lies in world y (0 upper, 1 lower); none without that blocker.
    bool WindowLine(int which, float& y) const;
    /// The finish hook has run.
    bool HandedOver() const { return handedOver_; }

    // The variant's steps.
    virtual float SlowSpeed() const = 0;
    /// After a tap release, a return flight or a removal.
    virtual void Unblock() = 0;
    /// Three items left: input off while the tray settles.
    virtual void BlockForSettling() = 0;
    /// Settled: the debug line and the input back on.
    virtual void OnSettled() = 0;
    /// The last item has left: the variant's own part, then the finish hook.
    virtual void OnEmpty();
    /// A removal of an item of `kind` has closed up: true when the variant holds the tray
    /// itself (nothing resumes, blocks or hands over); false resumes as usual.
    virtual bool HoldAfterRemoval(int /*kind*/) { return false; }
    virtual void PlayGuideSound() = 0;
    /// The scale the hint pulses an entry around.
    virtual engine::Vec3 PulseScale(const engine::Object& entry) const;

protected:
    void OnPressedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;
    void OnReleasedAdditional() override;
    void OnFrame() override;

    virtual void OnBodyPressed() {}
    virtual void OnBodyReleased() {}

private:
    void Wrap();
    void Settle();
    void PlaceStrips();
    void Glide(engine::Object& object) const;
    void ClosedUp(int kind);
    int PositionOf(const ScrollingTrayItem& item) const;

    engine::Vec3 bodyPosition_{};
    float lastFingerY_ = 0;
    bool handedOver_ = false;
};
