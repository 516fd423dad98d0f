/*
 * Hands out slots of a fixed array and takes them back, with FL_EDICT_FREE telling free slots from
 * used ones. A slot's index is its position in the array, so pointers and indices convert by
 * arithmetic. The serial number survives the wiping in both Create and Remove.
 */
#include "edict_table.h"

#include <cstring>

#include "fatal_error.h"

namespace simhost {

EdictTable::EdictTable(int maxClients) : maxClients_(maxClients) {
    std::memset(edicts_, 0, sizeof(edicts_));
    for (edict_t &e : edicts_) e.m_fStateFlags = FL_EDICT_FREE;
}

edict_t *EdictTable::Create(int forceIndex) {
    edict_t *e = nullptr;
    if (forceIndex >= 0) {
        if (forceIndex >= MAX_EDICTS) return nullptr;
        e = &edicts_[forceIndex];
        // A forced edict already in use is returned as it stands, not wiped.
        if (!e->IsFree()) return e;
    } else {
        // With 8 clients the search starts at 9, past the world and player slots.
        for (int i = maxClients_ + 1; i < MAX_EDICTS; ++i) {
            if (edicts_[i].IsFree()) {
                e = &edicts_[i];
                break;
            }
        }
        if (!e) FatalError("ED_Alloc: no free edicts");
    }
    int serial = e->m_NetworkSerialNumber;
    // Zeroing also clears FL_EDICT_FREE, which is what puts the edict in use.
    std::memset(e, 0, sizeof(*e));
    e->m_NetworkSerialNumber = serial;
    return e;
}

void EdictTable::Remove(edict_t *e) {
    // IndexOf gives 0 for null, the same as for the world, so null needs its own test.
    if (IndexOf(e) < 0 || !e || e->IsFree()) return;
    // An edict holds only the low bits of its entity handle's serial number.
    int serial = (e->m_NetworkSerialNumber + 1) & NETWORKED_EHANDLE_SERIAL_MASK;
    std::memset(e, 0, sizeof(*e));
    e->m_NetworkSerialNumber = serial;
    e->m_fStateFlags = FL_EDICT_FREE;
}

int EdictTable::IndexOf(const edict_t *e) const {
    if (!e) return 0;
    if (e < edicts_ || e >= edicts_ + MAX_EDICTS) return -1;
    return (int)(e - edicts_);
}

edict_t *EdictTable::InUse(int index) {
    edict_t *e = At(index);
    return e && !e->IsFree() ? e : nullptr;
}

edict_t *EdictTable::At(int index) {
    if (index < 0 || index >= MAX_EDICTS) return nullptr;
    return &edicts_[index];
}

int EdictTable::CountInUse() const {
    int n = 0;
    for (const edict_t &e : edicts_) n += e.IsFree() ? 0 : 1;
    return n;
}

int EdictTable::HighestInUse() const {
    for (int i = MAX_EDICTS - 1; i >= 0; --i)
        if (!edicts_[i].IsFree()) return i + 1;
    return 0;
}

}  // namespace simhost
