/*
 * Owns one HookSlot per pair of table address and entry index. Creating a pair that already exists
 * hands back its slot, and a slot goes only when its own Tidy returns true or the map is cleared.
 */
#include "slot_table.h"

#include <vector>

namespace simhost {

HookSlot *SlotTable::Find(void **table, int index) const {
    auto it = slots_.find(Key(table, index));
    return it == slots_.end() ? nullptr : it->second.get();
}

HookSlot &SlotTable::Create(void **table, int index) {
    auto &slot = slots_[Key(table, index)];
    if (!slot) slot = std::make_unique<HookSlot>(table, index);
    return *slot;
}

void SlotTable::Tidy(void **table, int index) {
    auto it = slots_.find(Key(table, index));
    if (it != slots_.end() && it->second->Tidy()) slots_.erase(it);
}

// May destroy the slot, so the reference must not be used after this call.
void SlotTable::Tidy(HookSlot &slot) { Tidy(slot.Table(), slot.Index()); }

void SlotTable::ForEach(const std::function<void(HookSlot &)> &visit) {
    // Erasing waits for a second pass, so marking hooks removed cannot upset this walk over the
    // map.
    for (auto &entry : slots_) visit(*entry.second);
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (it->second->Tidy())
            it = slots_.erase(it);
        else
            ++it;
    }
}

void SlotTable::ForEach(const std::function<void(const HookSlot &)> &visit) const {
    for (const auto &entry : slots_) visit(*entry.second);
}

void SlotTable::Clear() {
    ForEach([](HookSlot &slot) {
        for (HookEntry &entry : slot.Entries()) entry.removed = true;
    });
    slots_.clear();
}

}  // namespace simhost
