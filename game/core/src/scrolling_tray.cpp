/*
 * Keeps a column of items scrolling without end by listing each item twice, one copy per strip,
 * and wrapping the offset by a strip length. OnFrame advances or settles the offset, then
 * PlaceStrips puts both strips where it says. A placed item goes through RemoveItem, which
 * switches that placing off, lets the rest glide up and ends in ClosedUp, which switches it on
 * again. When few entries are left, Settle snaps the column to a slot and keeps up to three of
 * them; from then on isLessThenThree holds and the column stands still.
 */
#include "game/core/scrolling_tray.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/input_manager.h"
#include "game/core/common_own.h"
#include "game/core/scrolling_tray_item.h"

namespace tw = engine::tween;
using engine::Vec3;
using Norvu::Module::Input::InputManager;
using Norvu::Module::Input::UserInput;

namespace {

void Call(const std::function<void()>& hook) {
    if (hook)
        hook();
}

}  // namespace

// Expects the list to hold the items once and then again in the same order. Of 8 entries, numbers
// 1 and 5 both get index 1 and the same local slot; the shared index is how twins are found later.
void ScrollingTray::InitStickerbar() {
    const int half = Count() / 2;
    for (int i = 0; i < Count(); ++i) {
        ScrollingTrayItem* item = listItem[static_cast<size_t>(i)].Get();
        if (item == nullptr)
            continue;
        item->index = i < half ? i : i - half;
        item->stickerbar = this;
        item->Owner().SetLocalPosition({0, -kSlotPitch * static_cast<float>(item->index), 0});
    }
}

int ScrollingTray::GetSettingPosition() const {
    if (offset < 0)
        return 1;
    if (offset > StripLength())
        return -1;
    return 0;
}

void ScrollingTray::Wrap() {
    offset += static_cast<float>(GetSettingPosition()) * StripLength();
}

// Writes y only when it returns true, so callers test the result before using the line.
bool ScrollingTray::WindowLine(int which, float& y) const {
    if (which >= static_cast<int>(blockers.size()) || !blockers[static_cast<size_t>(which)])
        return false;
    const TouchBlocker& blocker = *blockers[static_cast<size_t>(which)];
    y = blocker.Owner().Position().y + blocker.offsetY;
    return true;
}

bool ScrollingTray::AddOffSet(float dY, ScrollingTrayItem* item) {
    if (isLessThenThree)
        return false;
    // A press stops the scrolling, so this flag is what makes OnFrame place the strips at the
    // dragged offset.
    isSetting = true;
    offset += dY / offsetRate;
    if (item != nullptr && !item->isMoving) {
        const float y = item->Owner().Position().y;
        float upper = 0, lower = 0;
        const bool above = WindowLine(0, upper) && y > upper;
        const bool below = WindowLine(1, lower) && y < lower;
        if (above || below) {
            // Let go as if the finger had lifted, and touchable again at once.
            item->Inactivate(true);
            item->Activate();
        }
    }
    // True tells the caller that the offset has left its range; the wrapping itself is left to
    // OnFrame.
    return GetSettingPosition() != 0;
}

int ScrollingTray::PositionOf(const ScrollingTrayItem& item) const {
    for (int i = 0; i < Count(); ++i)
        if (listItem[static_cast<size_t>(i)].Get() == &item)
            return i;
    return -1;
}

void ScrollingTray::SwitchPosition(ScrollingTrayItem& item) {
    const int itemAt = PositionOf(item);
    int twinAt = -1;
    for (int i = 0; i < Count() && twinAt < 0; ++i) {
        const ScrollingTrayItem* entry = listItem[static_cast<size_t>(i)].Get();
        if (entry != nullptr && entry != &item && entry->index == item.index)
            twinAt = i;
    }
    if (itemAt < 0 || twinAt < 0)
        return;
    engine::LogInfo("switch");
    ScrollingTrayItem& twin = *listItem[static_cast<size_t>(twinAt)];
    // Both parents are read before either object moves; read later, the twin's would already be
    // the item's strip.
    engine::Object* itemStrip = item.Owner().Parent();
    engine::Object* twinStrip = twin.Owner().Parent();
    const Vec3 slot = item.GetPosOrg();
    twin.Owner().SetParent(itemStrip, true);
    // Follows the change of parent because a local position counts from the new one. Twins share
    // an index, so one slot serves both.
    twin.Owner().SetLocalPosition(slot);
    item.Owner().SetParent(twinStrip, true);
    item.Owner().SetLocalPosition(slot);
    // Keeps the list in step with the strips, as RemoveRedundant picks neighbours by list
    // position.
    std::swap(listItem[static_cast<size_t>(itemAt)], listItem[static_cast<size_t>(twinAt)]);
    engine::LogInfo(std::to_string(twinAt) + "," + std::to_string(itemAt));
}

void ScrollingTray::Glide(engine::Object& object) const {
    tw::LocalMoveY(GetEngine().Tweens(), object, object.LocalPosition().y + kSlotPitch, kCloseUpSeconds);
}

void ScrollingTray::RemoveItem(ScrollingTrayItem& placed) {
    if (PositionOf(placed) < 0)
        return;
    // The placed item's press already stopped the tray; a drop straight from the column must
    // not leave the per-frame placing fighting the glides either.
    StopScrolling();
    const int kind = placed.index;
    const float slotY = placed.GetPosOrg().y;
    std::vector<engine::Ref<ScrollingTrayItem>> kept;
    for (const engine::Ref<ScrollingTrayItem>& ref : listItem) {
        ScrollingTrayItem* entry = ref.Get();
        if (entry == nullptr || entry == &placed)
            continue;
        // While the column is doubled, index decides: removing kind 1 of 0 to 3 hides its twin and
        // lifts both copies of 2 and 3. Once entries are single they may have come from either
        // strip, so their height decides instead.
        if (!isLessThenThree) {
            if (entry->index == kind) {
                entry->Owner().SetActive(false);  // the twin
                continue;
            }
            if (entry->index > kind)
                Glide(entry->Owner());
        } else if (entry->Owner().LocalPosition().y < slotY) {
            Glide(entry->Owner());
        }
        kept.push_back(ref);
    }
    // Replaced before ClosedUp can run, since that chooses its branch by the new count.
    listItem = std::move(kept);
    engine::Ref<ScrollingTray> self(this);
    engine::Object* strip = listObjParent.size() > 1 ? listObjParent[1].Get() : nullptr;
    if (strip == nullptr) {
        ClosedUp(kind);
        return;
    }
    // The first strip is now one slot shorter, so the second moves up one pitch, just where
    // PlaceStrips will put it for the new count. Its glide lasts as long as the items' and so also
    // signals their end.
    tw::LocalMoveY(GetEngine().Tweens(), *strip, strip->LocalPosition().y + kSlotPitch, kCloseUpSeconds)
        .OnComplete([self, kind] {
            if (self)
                self->ClosedUp(kind);
        });
}

// If HoldAfterRemoval returns true, the tray stays stopped. Six entries in a doubled column are
// three items twice over. handedOver_ lets OnEmpty run only once, even if several removals end on
// an empty list.
void ScrollingTray::ClosedUp(int kind) {
    if (HoldAfterRemoval(kind))
        return;
    StartScrolling();
    if (Count() == 6 && !isLessThenThree) {
        BlockForSettling();
    } else if (Count() == 0) {
        if (handedOver_)
            return;
        handedOver_ = true;
        OnEmpty();
    } else {
        Unblock();
    }
}

void ScrollingTray::OnEmpty() {
    Call(sceneHooks.finish);
}

void ScrollingTray::RemoveRedundant(int n) {
    // Leaves room for three entries from n on: with 6 entries, n = 5 becomes 3. With fewer than
    // three it becomes 0 and all are kept.
    n = std::clamp(n, 0, std::max(0, Count() - 3));
    engine::Object* strip0 = listObjParent.empty() ? nullptr : listObjParent[0].Get();
    std::vector<engine::Ref<ScrollingTrayItem>> kept;
    for (int i = 0; i < Count(); ++i) {
        ScrollingTrayItem* entry = listItem[static_cast<size_t>(i)].Get();
        if (entry == nullptr)
            continue;
        if (i >= n && i < n + 3) {
            if (strip0 != nullptr)
                entry->Owner().SetParent(strip0, true);
            kept.push_back(listItem[static_cast<size_t>(i)]);
        } else {
            entry->Owner().SetActive(false);
        }
    }
    listItem = std::move(kept);
    OnSettled();
}

// isSetting lets OnFrame place the strips at all, while isScrolling only lets the offset advance
// by itself. A press clears just the second, so a held column still follows the finger.
void ScrollingTray::StopScrolling() {
    isSetting = false;
    isScrolling = false;
}

void ScrollingTray::StartScrolling() {
    isSetting = true;
    isScrolling = !isLessThenThree;
}

void ScrollingTray::Settle() {
    // Removals shorten the strips under an offset measured for the longer ones.
    Wrap();
    // Relies on the wrap above: a negative offset would give a negative remainder and snap at
    // once. With a pitch of 2, an offset of 4.01 leaves about 0.01; if that is under the limit, n
    // is 2 and the offset becomes 4.
    const float remainder = std::fmod(offset, kSlotPitch);
    if (remainder < kSnapRemainder) {
        isScrolling = false;
        const int n = static_cast<int>(offset / kSlotPitch);
        offset -= remainder;
        // OnSettled runs inside this call, while isLessThenThree is still false.
        RemoveRedundant(n);
        isLessThenThree = true;
        return;
    }
    if (isScrolling)
        offset += GetEngine().Time().DeltaTime() * SlowSpeed();
    Wrap();
}

void ScrollingTray::PlaceStrips() {
    // The distance from one strip to the next: 8 doubled entries make 4 slots, 3 single ones make
    // 3.
    const float span = -kSlotPitch * static_cast<float>(Count()) * (isLessThenThree ? 1.0f : 0.5f);
    for (size_t a = 0; a < listObjParent.size() && a < 2; ++a)
        if (engine::Object* strip = listObjParent[a].Get())
            strip->SetLocalPosition({0, kTopLine + static_cast<float>(a) * span + offset, 0});
}

void ScrollingTray::OnFrame() {
    if (!isSetting)
        return;
    if (!isLessThenThree) {
        if (Count() >= kSettleBelow) {
            Wrap();
            // Added after the wrap, so the offset can stand just past its range until the next
            // frame.
            if (isScrolling)
                offset += GetEngine().Time().DeltaTime();
        } else {
            Settle();
        }
    }
    PlaceStrips();
}

void ScrollingTray::OnPressedAdditional() {
    bodyPosition_ = Owner().Position();
    lastFingerY_ = InputManager::Instance().GetInputWorldPosition().y;
    isScrolling = false;
    OnBodyPressed();
}

void ScrollingTray::Dragged(UserInput* /*input*/) {
    // The touch input moves a dragged object; the tray stays and scrolls its column instead.
    Owner().SetPosition(bodyPosition_);
    const float y = InputManager::Instance().GetInputWorldPosition().y;
    const float dY = y - lastFingerY_;
    // Updated on each call so that only the new movement counts: a finger going 1.0, 1.3, 1.4 adds
    // 0.3 and then 0.1.
    lastFingerY_ = y;
    AddOffSet(dY, nullptr);
}

void ScrollingTray::OnReleasedAdditional() {
    // Has no effect once isLessThenThree is set, because OnFrame then skips the code that advances
    // the offset.
    isScrolling = true;
    OnBodyReleased();
}

Vec3 ScrollingTray::PulseScale(const engine::Object& /*entry*/) const {
    return Vec3::One();
}

engine::Tween ScrollingTray::NontouchPulse() {
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Ref<ScrollingTray> self(this);
    engine::Tween seq = tw::Sequence(tweens).AppendCallback([self] {
        if (self)
            self->PlayGuideSound();
    });
    if (Count() == 0)
        return seq;
    std::vector<engine::Object*> pulsed;
    if (isLessThenThree) {
        // Each call pulses the next single entry; the index is checked here because removals may
        // have shortened the list since the last call.
        if (indexNontouch >= Count())
            indexNontouch = 0;
        if (ScrollingTrayItem* entry = listItem[static_cast<size_t>(indexNontouch)].Get())
            pulsed.push_back(&entry->Owner());
        ++indexNontouch;
    } else {
        // The copy whose slot is just below the top line names the item; a held column may
        // stand outside the range for a frame.
        const int p = static_cast<int>(std::floor(offset / kSlotPitch)) + 1;
        // The second modulo lifts negative values: with 8 entries, an offset of 2.5 pitches gives
        // 3, while -2.5 gives p = -2 and so 6. Both copies of the named item pulse.
        const int at = ((p % Count()) + Count()) % Count();
        if (const ScrollingTrayItem* named = listItem[static_cast<size_t>(at)].Get())
            for (const engine::Ref<ScrollingTrayItem>& ref : listItem)
                if (ref && ref->index == named->index)
                    pulsed.push_back(&ref->Owner());
    }
    bool first = true;
    for (engine::Object* entry : pulsed) {
        engine::Tween pulse = CommonOwn::NontouchScale(*entry, PulseScale(*entry));
        if (first) {
            // The first pulse waits for the sound callback, and the others join it so that twins
            // move together.
            seq.Append(pulse);
        } else {
            seq.Join(pulse);
        }
        first = false;
    }
    return seq;
}
