// The engine's edicts: MAX_EDICTS slots, edict 0 the world, 1..maxClients the player slots.
// A removed edict is marked free and its serial number moves on, so handles to what it held
// go stale; it is then handed out again.
#pragma once
#include "public/edict.h"

namespace simhost {

class EdictTable {
public:
    explicit EdictTable(int maxClients);
    EdictTable(const EdictTable &) = delete;
    EdictTable &operator=(const EdictTable &) = delete;

    // forceIndex >= 0: that edict (null past the table); otherwise the first free edict past
    // the player slots. None left is the engine's fatal "ED_Alloc: no free edicts".
    edict_t *Create(int forceIndex = -1);
    // Marks it free and moves its serial number on; an edict already free is left as it is.
    void Remove(edict_t *e);

    // -1 for a pointer that is not one of ours; 0 for null.
    int IndexOf(const edict_t *e) const;
    // The edict in use at the index, or null (out of range or free).
    edict_t *InUse(int index);
    // The edict at the index whatever its state, or null out of range.
    edict_t *At(int index);
    edict_t *Base() { return edicts_; }

    int MaxClients() const { return maxClients_; }
    int CountInUse() const;
    // One past the highest edict in use.
    int HighestInUse() const;

private:
    int maxClients_;
    edict_t edicts_[MAX_EDICTS];
};

}  // namespace simhost
