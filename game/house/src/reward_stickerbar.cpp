/*
 * Runs the sliding bar of stickers and applies the chosen one to the room. Init numbers the
 * decorations and slots and, when scrolling, adds a copy of the set on either side of the
 * original. PlaceSets then positions the three from one shared offset. Dragging changes that
 * offset and wraps it around, which gives an endless row. Open and Close return tween sequences,
 * and ClickSticker updates the decoration, the saved data and the slots.
 */
#include "game/house/reward_stickerbar.h"
#include "game/core/game_sounds.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/data_mng.h"
#include "game/house/reward_scene.h"
#include "game/house/src/reward_common.h"

namespace tw = engine::tween;

int RewardStickerbar::SlotCount() const {
    // Counts the children of the original set. It stays the same while scrolling, because
    // SwitchSticker trades slots one for one.
    return objSet ? objSet->ChildCount() : 0;
}

void RewardStickerbar::Init(std::function<void()> actionTutorialDone) {
    // The position in the list becomes the decoration's type, so the order must match the
    // categories in stickersInUse.
    for (size_t i = 0; i < rewardObjects.size(); ++i)
        if (rewardObjects[i])
            rewardObjects[i]->Init(static_cast<int>(i), materialDiffuse, materialDefault);
    // Has to run before the copies are made: they are appended to the same list but numbered by
    // their place in their own set.
    for (size_t i = 0; i < stickers.size(); ++i)
        if (stickers[i])
            stickers[i]->index = static_cast<int>(i);
    if (objSet) {
        // The copies cannot be built without the template, so the bar falls back to a single fixed
        // set.
        if (isScrollable && !GetEngine().HasTemplate(setTemplate)) {
            engine::LogError("RewardStickerbar: no set template '" + setTemplate + "', the bar stands still");
            isScrollable = false;
        }
        if (isScrollable) {
            setY = objSet->LocalPosition().y;
            engine::Object& left = MakeCopy(-1);
            engine::Object& right = MakeCopy(1);
            // Kept in left, middle, right order, so a set's entry is its parent number plus one.
            _listSet = {&left, objSet.Get(), &right};
        } else {
            const engine::Vec3 p = objSet->Position();
            // Centres the row. With 6 slots 1.5 apart the set starts at 1.5 * (1 - 6) * 0.5 =
            // -3.75, and the last slot lands at 3.75.
            objSet->SetPosition({gapX * (1.0f - static_cast<float>(stickers.size())) * 0.5f, p.y, p.z});
        }
    }
    // Runs after copying, so the copied slots are placed and connected as well. Twins get equal
    // local positions, which swapping relies on.
    for (const auto& slot : stickers) {
        if (!slot)
            continue;
        slot->Owner().SetLocalPosition({gapX * static_cast<float>(slot->index), 0, -1});
        slot->Init(*this);
    }
    auto previous = std::move(_actionTutorialDone);
    _actionTutorialDone = [previous, actionTutorialDone] {
        if (previous)
            previous();
        if (actionTutorialDone)
            actionTutorialDone();
    };
    PlaceSets();
}

engine::Object& RewardStickerbar::MakeCopy(int parent) {
    engine::Object* copy = GetEngine().Instantiate(setTemplate, objSet->Parent());
    copy->SetLocalPosition(objSet->LocalPosition());
    copy->SetLocalScale(objSet->LocalScale());
    for (int c = 0; c < copy->ChildCount(); ++c) {
        auto* slot = copy->Child(c)->GetComponent<RewardSticker>();
        if (slot == nullptr)
            continue;
        // The parent number tells the twins with one index apart and gives their order from left
        // to right.
        slot->parent = parent;
        slot->index = c;
        stickers.emplace_back(slot);
    }
    return *copy;
}

void RewardStickerbar::PlaceSets() {
    if (_listSet.size() != 3)
        return;
    const float n = static_cast<float>(SlotCount());
    const float w = RewardVisibleHalf().x;
    for (size_t k = 0; k < _listSet.size(); ++k) {
        if (!_listSet[k])
            continue;
        // At offset 0 the middle set's first slot sits half a gap in from the left screen edge.
        // With a gap of 2, 4 slots and a half width of 5, the sets start at -12, -4 and 4.
        const float x = gapX * 0.5f - w - gapX * n + gapX * n * static_cast<float>(k) + offset;
        _listSet[k]->SetLocalPosition({x, setY, 0});
    }
}

void RewardStickerbar::SetRewardObject() {
    // Applies the saved choices without animation. ChangeObject ignores an entry of -1.
    const std::vector<int>& inUse = DataMNG::Instance().stickersInUse;
    for (size_t i = 0; i < rewardObjects.size() && i < inUse.size(); ++i)
        if (rewardObjects[i])
            rewardObjects[i]->ChangeObject(inUse[i], false);
}

void RewardStickerbar::ShowCategory(int type) {
    for (const auto& slot : stickers)
        if (slot)
            slot->SetSprite(type, true);
    // Each category starts from its first sticker, wherever the last one was scrolled to.
    offset = 0;
    PlaceSets();
}

engine::Tween RewardStickerbar::Open(int type, bool open) {
    for (const auto& decoration : rewardObjects)
        if (decoration)
            decoration->SetBlink(type);
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Ref<RewardStickerbar> self(this);
    auto show = [self, type] {
        if (self)
            self->ShowCategory(type);
    };
    engine::Tween seq = tw::Sequence(tweens);
    if (open) {
        // The slots are filled before the bar slides up, so the old category is not seen on the
        // way.
        seq.AppendCallback(show);
        GameSounds::RowSound("reward_bar_appear");
        seq.Append(tw::MoveY(tweens, Owner(), kOpenY - RewardVisibleHalf().y, kMoveSeconds));
        return seq;
    }
    GameSounds::RowSound("reward_bar_reset");
    engine::Tween shrink = tw::Sequence(tweens);
    engine::Tween grow = tw::Sequence(tweens);
    // For a bar that is already up, the slots shrink away, change category while invisible and
    // grow back. Inserting each tween at time 0 makes them move together instead of in turn.
    for (const auto& slot : stickers) {
        if (!slot)
            continue;
        shrink.Insert(0, tw::Scale(tweens, slot->Owner(), engine::Vec3{0, 0, 0}, kSwapHalfSeconds));
        grow.Insert(0, tw::Scale(tweens, slot->Owner(), engine::Vec3{1, 1, 1}, kSwapHalfSeconds));
    }
    return seq.Append(shrink).AppendCallback(show).Append(grow);
}

engine::Tween RewardStickerbar::Close() {
    // No decoration has type -1, so they all return to the default material.
    for (const auto& decoration : rewardObjects)
        if (decoration)
            decoration->SetBlink(-1);
    engine::TweenManager& tweens = GetEngine().Tweens();
    return tw::Sequence(tweens).Append(
        tw::MoveY(tweens, Owner(), kClosedY - RewardVisibleHalf().y, kMoveSeconds));
}

void RewardStickerbar::ClickSticker(int type, int index) {
    if (type >= 0 && type < static_cast<int>(rewardObjects.size()) &&
        rewardObjects[static_cast<size_t>(type)])
        rewardObjects[static_cast<size_t>(type)]->ChangeObject(index, true);
    DataMNG& data = DataMNG::Instance();
    if (type >= 0 && type < static_cast<int>(data.stickersInUse.size())) {
        // Must be stored before the slots are refreshed, since SetSprite reads it to decide which
        // box is lit.
        data.stickersInUse[static_cast<size_t>(type)] = index;
        DataMNG::SaveData();
    }
    for (const auto& slot : stickers)
        if (slot)
            slot->SetSprite(type, false);
    if (RewardScene::TUTORIAL) {
        // Cleared before the callback, so a further click does not end the tutorial again.
        RewardScene::TUTORIAL = false;
        if (_actionTutorialDone)
            _actionTutorialDone();
    }
}

void RewardStickerbar::AddOffSet(float dX, RewardSticker& sticker) {
    if (!isScrollable || _listSet.size() != 3)
        return;
    offset += dX;
    const float w = RewardVisibleHalf().x;
    const float setWidth = gapX * static_cast<float>(SlotCount());
    // Past half a screen the offset jumps by one set width, and the held slot trades places with
    // its twin so it stays under the pointer. Take sets at -12, -4 and 4, a width of 8 and a held
    // slot at local 2 in the right set. At offset -5.5 it is at 4 - 5.5 + 2 = 0.5. The offset
    // becomes 2.5, and from the middle set it is at -4 + 2.5 + 2 = 0.5 again.
    if (offset < -w || offset > w) {
        const bool toLeft = offset < -w;
        std::vector<RewardSticker*> twins = GetStickers(sticker.index);
        auto held = std::find(twins.begin(), twins.end(), &sticker);
        RewardSticker* twin = nullptr;
        if (held != twins.end()) {
            if (toLeft && held != twins.begin())
                twin = *(held - 1);
            if (!toLeft && held + 1 != twins.end())
                twin = *(held + 1);
        }
        if (twin != nullptr) {
            SwitchSticker(sticker, *twin);
            offset += toLeft ? setWidth : -setWidth;
        } else {
            // A set narrower than the screen can run out of twins: keep the slot, stop at the edge.
            offset = toLeft ? -w : w;
        }
    }
    PlaceSets();
}

engine::Object* RewardStickerbar::GetCopy(int parent) const {
    const int k = parent + 1;
    // Without copies only the original set exists, so other numbers give null.
    if (_listSet.size() != 3 || k < 0 || k > 2)
        return parent == 0 ? objSet.Get() : nullptr;
    return _listSet[static_cast<size_t>(k)].Get();
}

std::vector<RewardSticker*> RewardStickerbar::GetStickers(int index) const {
    std::vector<RewardSticker*> out;
    for (const auto& slot : stickers)
        if (slot && slot->index == index)
            out.push_back(slot.Get());
    // Sorted by set from left to right, because AddOffSet takes the neighbour before or after the
    // held slot as its twin.
    std::stable_sort(out.begin(), out.end(),
                     [](RewardSticker* a, RewardSticker* b) { return a->parent < b->parent; });
    return out;
}

void RewardStickerbar::SwitchSticker(RewardSticker& a, RewardSticker& b) {
    // The numbers must move together with the objects, or the twins' order would no longer match
    // the sets they hang in.
    std::swap(a.parent, b.parent);
    engine::Object& objA = a.Owner();
    engine::Object& objB = b.Owner();
    engine::Object* setA = objA.Parent();
    engine::Object* setB = objB.Parent();
    // Both positions are read before reparenting, and each slot then takes the other's place in
    // its new set.
    const engine::Vec3 posA = objA.LocalPosition();
    const engine::Vec3 posB = objB.LocalPosition();
    objA.SetParent(setB, false);
    objB.SetParent(setA, false);
    objA.SetLocalPosition(posB);
    objB.SetLocalPosition(posA);
}
