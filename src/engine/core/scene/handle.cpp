/*
 * Keeps a table of slots, each with a target's address and a generation, so that stale handles
 * read as null instead of dangling. Constructors claim a slot, the destructor retires it for
 * reuse, and a CloneScope redirects copied handles to slots reserved beforehand. The table, the
 * free list and the active scope are shared by all targets.
 */
#include "engine/core/scene/handle.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
    HandleTarget* target = nullptr;
    uint32_t generation = 1;
};

// Main thread only, like everything the engine calls.
std::vector<Slot>& slots() {
    static std::vector<Slot> table(1);  // slot 0 is never used
    return table;
}
std::vector<uint32_t>& freeSlots() {
    static std::vector<uint32_t> list;
    return list;
}
handles::CloneScope* activeClone = nullptr;

uint64_t key(HandleId id) { return (uint64_t(id.slot) << 32) | id.generation; }

HandleId allocate() {
    auto& table = slots();
    uint32_t slot;
    if (!freeSlots().empty()) {
        slot = freeSlots().back();
        freeSlots().pop_back();
    } else {
        slot = uint32_t(table.size());
        table.push_back({});
    }
    return {slot, table[slot].generation};
}

}  // namespace

HandleTarget::HandleTarget() : id_(allocate()) { slots()[id_.slot].target = this; }

HandleTarget::HandleTarget(const HandleTarget& other) {
    HandleId reserved = activeClone ? activeClone->mapped(other.id_) : other.id_;
    // mapped returns the id unchanged when nothing was reserved for it, so equality means the copy
    // needs a new slot.
    id_ = reserved == other.id_ ? allocate() : reserved;
    slots()[id_.slot].target = this;
}

HandleTarget::~HandleTarget() {
    Slot& slot = slots()[id_.slot];
    slot.target = nullptr;
    // Slot 5 at generation 3 moves to 4, so handle {5, 3} no longer resolves; a wrap skips 0,
    // which marks an invalid handle.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots().push_back(id_.slot);
}

namespace handles {

HandleTarget* resolve(HandleId id) {
    if (id.generation == 0) return nullptr;
    const auto& table = slots();
    if (id.slot >= table.size()) return nullptr;
    const Slot& slot = table[id.slot];
    // A reserved slot that no copy has adopted yet matches its generation but still gives null.
    return slot.generation == id.generation ? slot.target : nullptr;
}

CloneScope::CloneScope() : previous_(activeClone) { activeClone = this; }

CloneScope::~CloneScope() {
    // Reserved slots that no copy adopted go back to the free list.
    for (auto& [original, reserved] : map_) {
        Slot& slot = slots()[reserved.slot];
        // A copy that adopted the slot and has already died moved the generation on and freed it,
        // so this check prevents freeing it twice.
        if (slot.target == nullptr && slot.generation == reserved.generation) {
            if (++slot.generation == 0) slot.generation = 1;
            freeSlots().push_back(reserved.slot);
        }
    }
    activeClone = previous_;
}

void CloneScope::reserve(const HandleTarget& original) { map_[key(original.handleId())] = allocate(); }

HandleId CloneScope::mapped(HandleId id) const {
    auto it = map_.find(key(id));
    return it == map_.end() ? id : it->second;
}

HandleId remap(HandleId id) { return activeClone ? activeClone->mapped(id) : id; }

}  // namespace handles
}  // namespace engine
