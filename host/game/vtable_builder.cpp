#include "vtable_builder.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine_links.h"
#include "entity_class.h"
#include "sim_interfaces.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace simhost {
namespace {

constexpr int kHeaderWords = 2;  // offset to top and type information, ahead of entry 0
constexpr size_t kWordsPerTable = kHeaderWords + kEntityTableLength;
// Two tables for each class the game has, with room to spare.
constexpr size_t kTableCapacity = 32;

// Page-aligned memory that holds only virtual tables, so sealing it (and a hook making one of
// its pages writable for a moment) touches nothing else.
class TableArea {
public:
    void **Allocate() {
        if (!m_base) Reserve();
        if (m_sealed || m_used == kTableCapacity) {
            std::fputs("simulated game: entity table area exhausted\n", stderr);
            std::abort();
        }
        return m_base + kWordsPerTable * m_used++;
    }

    void Seal() {
        if (!m_base || m_sealed) return;
#if defined(_WIN32)
        DWORD old = 0;
        VirtualProtect(m_base, Bytes(), PAGE_READONLY, &old);
#else
        mprotect(m_base, Bytes(), PROT_READ);
#endif
        m_sealed = true;
    }

private:
    static size_t Bytes() { return kWordsPerTable * kTableCapacity * sizeof(void *); }

    void Reserve() {
#if defined(_WIN32)
        void *area = VirtualAlloc(nullptr, Bytes(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
#else
        void *area = mmap(nullptr, Bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area == MAP_FAILED) area = nullptr;
#endif
        if (!area) {
            std::fputs("simulated game: cannot map the entity table area\n", stderr);
            std::abort();
        }
        m_base = static_cast<void **>(area);
    }

    void **m_base = nullptr;
    size_t m_used = 0;
    bool m_sealed = false;
};

TableArea &Area() {
    static TableArea area;
    return area;
}

// One trap per slot, so the report can name the slot that was called.
struct SlotTrap {
    template <int N>
    void Fire() {
        ReportSlotTrap(N, this);
    }
};

template <int... N>
std::vector<void *> MakeTraps(std::integer_sequence<int, N...>) {
    return {CodeAddressOf(&SlotTrap::Fire<N>)...};
}

const std::vector<void *> &Traps() {
    static const std::vector<void *> traps = MakeTraps(std::make_integer_sequence<int, kEntityTableLength>());
    return traps;
}

void **CopyToArea(const std::vector<void *> &entries) {
    void **block = Area().Allocate();
    for (size_t i = 0; i < entries.size(); ++i) block[i] = entries[i];
    return block + kHeaderWords;
}

std::vector<void *> TrapTable(void *const *compilerTable) {
    std::vector<void *> entries(kWordsPerTable);
    entries[0] = compilerTable[-2];
    entries[1] = compilerTable[-1];
    const std::vector<void *> &traps = Traps();
    for (int slot = 0; slot < kEntityTableLength; ++slot) entries[kHeaderWords + slot] = traps[slot];
    return entries;
}

}  // namespace

VTableBuilder::VTableBuilder(void *const *compilerTable) : m_entries(TrapTable(compilerTable)) {
    for (int slot = 0; slot < kIServerEntitySlots; ++slot) m_entries[kHeaderWords + slot] = compilerTable[slot];
}

void VTableBuilder::Put(int slot, void *code) {
    // An operation this game has no slot for stays a trap.
    if (slot < kIServerEntitySlots || slot >= kEntityTableLength) return;
    m_entries[kHeaderWords + slot] = code;
}

void **VTableBuilder::Finish() { return CopyToArea(m_entries); }

void **BuildRemovedTable(void *const *compilerTable) { return CopyToArea(TrapTable(compilerTable)); }

void SealEntityTables() { Area().Seal(); }

void ReportSlotTrap(int slot, const void *object) {
    // Both a live entity and the memory of a removed one keep the class in their first field.
    const EntityClass *entityClass = nullptr;
    void **table = nullptr;
    std::memcpy(&table, object, sizeof(table));
    std::memcpy(&entityClass, static_cast<const char *>(object) + sizeof(void *), sizeof(entityClass));
    const char *className = entityClass ? entityClass->ServerClassName() : "an unknown class";
    bool removed = entityClass && table == entityClass->deadTable;

    char message[256];
    std::snprintf(message, sizeof(message), "entity virtual slot %d called on %s%s", slot,
                  removed ? "removed " : "", className);
    if (ISimObserver *observer = Links().observer) observer->OnTrap(message);
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    std::abort();
}

}  // namespace simhost
