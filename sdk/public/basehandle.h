// Entity handle: low bits the entity index, serial number above.
#pragma once
#include "tier0/platform.h"

#define NUM_ENT_ENTRY_BITS 12
#define NUM_ENT_ENTRIES (1 << NUM_ENT_ENTRY_BITS)
#define ENT_ENTRY_MASK (NUM_ENT_ENTRIES - 1)
// All bits set marks the empty handle, so entry 4095 with serial 0xFFFFF cannot be told apart from
// no entity.
#define INVALID_EHANDLE_INDEX 0xFFFFFFFFu
#define NUM_SERIAL_NUM_BITS (32 - NUM_ENT_ENTRY_BITS)

class IHandleEntity;

class CBaseHandle {
public:
    CBaseHandle() : m_Index(INVALID_EHANDLE_INDEX) {}
    CBaseHandle(int entry, int serial) { Init(entry, serial); }
    void Init(int entry, int serial) {
        // Entry 5 with serial 3 packs to 0x3005. The entry is not masked: a value above 4095 or
        // below zero spills into the serial bits, while serial bits beyond the low 20 are shifted
        // out.
        m_Index = (uint32_t)entry | ((uint32_t)serial << NUM_ENT_ENTRY_BITS);
    }
    void Term() { m_Index = INVALID_EHANDLE_INDEX; }
    bool IsValid() const { return m_Index != INVALID_EHANDLE_INDEX; }
    int GetEntryIndex() const { return (int)(m_Index & ENT_ENTRY_MASK); }
    int GetSerialNumber() const { return (int)(m_Index >> NUM_ENT_ENTRY_BITS); }
    uint32_t ToInt() const { return m_Index; }
    bool operator==(const CBaseHandle &o) const { return m_Index == o.m_Index; }
    bool operator!=(const CBaseHandle &o) const { return m_Index != o.m_Index; }

    uint32_t m_Index;
};
