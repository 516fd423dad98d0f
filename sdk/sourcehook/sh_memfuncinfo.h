// What a member-function pointer says about the slot it names, and member-call helpers.
//
// Both our compilers (gcc on Linux, mingw-w64 on Windows) encode member-function pointers the
// Itanium way: two words {ptr, adj}; ptr odd = virtual, at byte offset ptr - 1 in the table;
// ptr even = code address; adj is added to this before the call. On Windows the platform
// headers declare each interface in the MSVC table order, so the slot decoded here is the slot
// the MSVC-built engine and Metamod:Source use. The decoding is the same in both protocol
// versions, so this header carries no table of either and version 5's builds on it.
#pragma once
#include <cstdint>
#include <cstring>

namespace SourceHook {

// Where a hooked method sits, relative to the pointer the hook is added on. Never crosses to
// the core as such; its parts do (SetInfo, AddHook).
struct MemFuncInfo {
    bool isVirtual;
    int thisptroffs;  // adjusted this = pointer + thisptroffs
    int vtblindex;
    int vtbloffs;     // where the table pointer sits, from the adjusted this
};

namespace Impl {

struct ItaniumMemberPointer {
    std::uintptr_t ptr;
    std::intptr_t adj;
};

template <class M>
ItaniumMemberPointer RawOf(M m) {
    static_assert(sizeof(M) == sizeof(ItaniumMemberPointer), "member-function pointers must be two words");
    ItaniumMemberPointer raw;
    std::memcpy(&raw, &m, sizeof raw);
    return raw;
}

template <class M>
MemFuncInfo DecodeMemFunc(M m) {
    ItaniumMemberPointer raw = RawOf(m);
    MemFuncInfo info;
    info.isVirtual = (raw.ptr & 1u) != 0;
    info.thisptroffs = static_cast<int>(raw.adj);
    info.vtblindex = info.isVirtual ? static_cast<int>((raw.ptr - 1) / sizeof(void *)) : -1;
    info.vtbloffs = 0;
    return info;
}

// A member-function pointer that calls `code` with this unadjusted (member calling convention).
template <class M>
M MemberAt(const void *code) {
    ItaniumMemberPointer raw{reinterpret_cast<std::uintptr_t>(code), 0};
    M m;
    static_assert(sizeof m == sizeof raw, "member-function pointers must be two words");
    std::memcpy(&m, &raw, sizeof m);
    return m;
}

// The class a raw code address is called as a member of.
class MemberCallTarget {};

// Calls `code` as a member function R(A...) on `self`.
template <class R, class... A>
R CallMember(const void *code, void *self, A... args) {
    auto method = MemberAt<R (MemberCallTarget::*)(A...)>(code);
    return (static_cast<MemberCallTarget *>(self)->*method)(args...);
}

inline void *Byte(void *p, int offset) { return static_cast<char *>(p) + offset; }

template <class T>
void *Untyped(T *p) {
    return const_cast<void *>(static_cast<const volatile void *>(p));
}

}  // namespace Impl
}  // namespace SourceHook
