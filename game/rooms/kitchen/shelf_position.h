#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

class ShelfItem;

/// The kinds of kitchen item the shelf takes; kinds 0 and 1 get the default reactions.
namespace shelf_kind {
inline constexpr int kSpoons = 2;
inline constexpr int kCups = 3;
/// Hung from hooks.
inline constexpr int kScoops = 4;
inline constexpr int kPots = 5;
inline constexpr int kDishes = 6;
inline constexpr int kBowls = 7;
inline constexpr int kSmallBowls = 8;
}  // namespace shelf_kind

/// One place on the dish shelf that takes items of one kind into its slots, in order, and
/// reacts to each arrival (a dip, a squash, a swing of what hangs there).
class ShelfPosition : public engine::Component {
public:
    /// Hung items (kind 4) hang this far below their slot.
    static constexpr float kHangDrop = 0.72f;
    static constexpr float kFlightSeconds = 0.3f;

    /// The kind of item it takes.
    int nType = 0;
    /// Its slots, filled in order.
    std::vector<engine::Ref<engine::Object>> listPosition;
    /// What it has taken, in order: the items, or for kind 4 their hangers.
    std::vector<engine::Ref<engine::Object>> listItem;

    /// Slots filled; only grows.
    int Count() const { return count_; }
    /// Whether every slot is filled (a position without slots counts as full).
    bool IsFull() const { return count_ >= static_cast<int>(listPosition.size()); }

    /// Takes `item` into the next free slot: its input goes off for good, it leaves the scene's
    /// list of items to place and flies there (hung 0.72 lower for kind 4), lands with its
    /// sound and effect and the position reacts. False, nothing done, when the position is full.
    bool PutItem(ShelfItem& item);
    /// The position dips and every entry of listItem gets a short squash.
    void DoNormalAction();
    /// The running dip, squashes and swings end where they rest.
    void FinishReactions();
    /// A dip of `object`: down 0.1, up, down 0.05, up, 0.07 s each. In local y, so a position
    /// standing on the board dips along with it.
    static engine::Tween Dip(engine::Object& object);

private:
    /// The drawing order of an item landed in `slot`: later ones in front for kinds 2 and 6
    /// (2, 3, 4, ...), else 1.
    int GetSoringOrder(int slot) const;
    /// The reaction of the position's kind, then the scene's completion check.
    void DoAction();
    void Landed(engine::Ref<ShelfItem> item, engine::Ref<engine::Object> moving, engine::Object* slot,
                int order);
    void Keep(engine::Tween tween) { reactions_.push_back(tween); }

    int count_ = 0;
    std::vector<engine::Tween> reactions_;
};
