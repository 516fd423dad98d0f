// Hand-built virtual tables for entities. Each table starts as a copy of the compiler's own
// table for the class (its two header words and the IServerEntity entries), every other
// entry up to kEntityTableLength traps, and each operation is placed at its slot for this game
// and platform. The code address of a non-virtual member function is the first word of its
// member-function pointer in the ABI both builds use, and such a function is called with the
// platform's member convention (thiscall on Windows), as the plug-in calls the slots.
#pragma once
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "entity_slots.h"

namespace simhost {

template <class Method>
void *CodeAddressOf(Method method) {
    struct Raw {
        void *code;
        std::ptrdiff_t adjust;
    } raw;
    static_assert(sizeof(Method) == sizeof(Raw), "a member-function pointer is a code address and an adjustment");
    std::memcpy(&raw, &method, sizeof(raw));
    return raw.code;
}

// The compiler's virtual table of T (pointing at entry 0), read from a short-lived prototype.
template <class T, class... Args>
void *const *CompilerTableOf(Args... args) {
    alignas(T) unsigned char storage[sizeof(T)];
    T *prototype = new (storage) T(args...);
    void *const *table = nullptr;
    std::memcpy(&table, static_cast<const void *>(prototype), sizeof(table));
    prototype->~T();
    return table;
}

class VTableBuilder {
public:
    explicit VTableBuilder(void *const *compilerTable);

    template <EntityOp Op, class C, class R, class... A>
    void Place(R (C::*method)(A...)) {
        static_assert(std::is_same<R(A...), typename OpSignature<Op>::type>::value,
                      "the member's signature differs from the one the slot is called with");
        static_assert(std::is_base_of<CBaseEntity, C>::value, "operations are entity members");
        Put(SlotOf(Op), CodeAddressOf(method));
    }

    // Copies the table into the sealed table area; the result is what an entity's first word holds.
    void **Finish();

private:
    void Put(int slot, void *code);

    std::vector<void *> m_entries;  // two header words, then the slots
};

// A table in which every slot, the IServerEntity ones included, traps.
void **BuildRemovedTable(void *const *compilerTable);

// Makes every table built so far read-only, as virtual tables are in a real image.
void SealEntityTables();

// What a trapping slot does: reports "entity virtual slot N called on CLASS" and aborts.
[[noreturn]] void ReportSlotTrap(int slot, const void *object);

}  // namespace simhost
