// Member-function pointers as GCC lays them out on x86 (the Itanium C++ ABI, used by both our
// Linux and mingw builds): two words, the function (or, for a virtual function, 1 + its byte
// offset in the virtual table) and the adjustment added to this before the call.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace SourceHook {

// A class with no members: thunks and original entries are called as its member functions, so
// they get the member calling convention (thiscall on Windows, this first on Linux).
class EmptyClass {};

namespace Impl {

struct RawMemberPointer {
    std::uintptr_t function;
    std::ptrdiff_t thisAdjust;
};

template <class M>
RawMemberPointer RawOf(M m) {
    static_assert(sizeof(M) == sizeof(RawMemberPointer), "member-function pointers must be two words");
    RawMemberPointer raw;
    std::memcpy(&raw, &m, sizeof raw);
    return raw;
}

// Where a virtual function sits, as a member-function pointer names it.
struct VirtualSlot {
    int index;          // -1 when the pointer names a non-virtual function
    int thisPtrOffset;  // adjustment from the pointer's class to the subobject holding the table
};

template <class M>
VirtualSlot VirtualSlotOf(M m) {
    RawMemberPointer raw = RawOf(m);
    if ((raw.function & 1u) == 0) return VirtualSlot{-1, static_cast<int>(raw.thisAdjust)};
    return VirtualSlot{static_cast<int>((raw.function - 1) / sizeof(void *)), static_cast<int>(raw.thisAdjust)};
}

// The code address of a non-virtual member function.
template <class M>
void *CodeOf(M m) {
    return reinterpret_cast<void *>(RawOf(m).function);
}

// A member-function pointer that calls `code` with an unadjusted this. GCC keeps member
// functions 2-byte aligned, so the address never looks like a virtual-table offset.
template <class M>
M MemberAt(void *code) {
    RawMemberPointer raw{reinterpret_cast<std::uintptr_t>(code), 0};
    M m;
    std::memcpy(&m, &raw, sizeof m);
    return m;
}

// Any object pointer, of a type complete or not, as the core sees instances.
template <class T>
void *Untyped(T *p) {
    return const_cast<void *>(static_cast<const volatile void *>(p));
}

}  // namespace Impl
}  // namespace SourceHook
