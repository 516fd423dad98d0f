// Every hooked virtual-table entry, found by table and index.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "hook_slot.h"

namespace simhost {

class SlotTable {
public:
    HookSlot *Find(void **table, int index) const;
    HookSlot &Create(void **table, int index);
    // Tidies the slot and forgets it once it holds nothing.
    void Tidy(void **table, int index);
    void Tidy(HookSlot &slot);
    // Visits every slot; the visitor may mark hooks removed, after which each slot is tidied.
    void ForEach(const std::function<void(HookSlot &)> &visit);
    void ForEach(const std::function<void(const HookSlot &)> &visit) const;
    // Puts every original function back and deletes every handler.
    void Clear();

private:
    using Key = std::pair<void **, int>;
    std::map<Key, std::unique_ptr<HookSlot>> slots_;
};

}  // namespace simhost
