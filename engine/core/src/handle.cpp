#include "engine/core/handle.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Identifiable* target = nullptr;
    uint32_t generation = 1;
};

// Process-wide slot table: a handle is a slot plus the generation it was made at, so a
// handle to a destroyed target (or to a reused slot) resolves to null.
struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
    std::vector<uint32_t> freeSlots;
    int64_t nextInstanceId = 1;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Identifiable::Identifiable() {
    SlotTable& t = Table();
    if (t.freeSlots.empty()) {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    } else {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    t.slots[slot_].target = this;
    generation_ = t.slots[slot_].generation;
    instanceId_ = t.nextInstanceId++;
}

Identifiable::~Identifiable() { MarkDestroyed(); }

void Identifiable::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    SlotTable& t = Table();
    Slot& s = t.slots[slot_];
    s.target = nullptr;
    if (++s.generation == 0) s.generation = 1;  // 0 means "empty handle"
    t.freeSlots.push_back(slot_);
}

Identifiable* Identifiable::Resolve(uint32_t slot, uint32_t generation) {
    const SlotTable& t = Table();
    if (slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.target : nullptr;
}

}  // namespace engine
