// The crossing declarations have the slots, values and sizes of version 4: every slot is read
// back from the member-function pointer the compiler makes (Itanium encoding: 1 + byte offset
// in the table), against a table written by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "sourcehook/sh_iface.h"

namespace {

// Finds a virtual method's table position from its member-function pointer, with no object and no
// call. The pointer must be to a virtual method, or the answer is -1.
template <class M>
int SlotOf(M m) {
    // Mirrors the pointer's two words: the function or slot code first, then the this adjustment,
    // which plays no part in the result.
    struct Raw {
        std::uintptr_t ptr;
        std::intptr_t adj;
    } raw;
    // With another pointer size the copy below would read the wrong bytes, so such a compiler
    // fails the build here.
    static_assert(sizeof(M) == sizeof(Raw), "two-word member-function pointers");
    std::memcpy(&raw, &m, sizeof raw);
    // An even first word is the plain address of a non-virtual function. The -1 matches no
    // expected slot, so a method that lost its virtual fails its row.
    if ((raw.ptr & 1u) == 0) return -1;
    // With 4-byte pointers a first word of 13 means byte offset 12, and 12 / 4 gives slot 3.
    return static_cast<int>((raw.ptr - 1) / sizeof(void *));
}

// One row of the check; the name serves to tell which row failed.
struct SlotCase {
    const char *name;
    int slot;
    int expected;
};

using namespace SourceHook;

// The expected numbers are typed by hand, so reordering, inserting or removing a virtual in the
// declarations shifts a computed slot and fails its row.
TEST(CrossingTables, EverySlotIsWhereVersionFourHasIt) {
    // Numbering starts again at 0 for each interface, since each has its own table.
    const SlotCase cases[] = {
        {"ISourceHook::GetIfaceVersion", SlotOf(&ISourceHook::GetIfaceVersion), 0},
        {"ISourceHook::GetImplVersion", SlotOf(&ISourceHook::GetImplVersion), 1},
        {"ISourceHook::AddHook", SlotOf(&ISourceHook::AddHook), 2},
        {"ISourceHook::RemoveHook", SlotOf(&ISourceHook::RemoveHook), 3},
        {"ISourceHook::IsPluginInUse", SlotOf(&ISourceHook::IsPluginInUse), 4},
        {"ISourceHook::GetCallClass", SlotOf(&ISourceHook::GetCallClass), 5},
        {"ISourceHook::ReleaseCallClass", SlotOf(&ISourceHook::ReleaseCallClass), 6},
        {"ISourceHook::SetRes", SlotOf(&ISourceHook::SetRes), 7},
        {"ISourceHook::GetPrevRes", SlotOf(&ISourceHook::GetPrevRes), 8},
        {"ISourceHook::GetStatus", SlotOf(&ISourceHook::GetStatus), 9},
        {"ISourceHook::GetOrigRet", SlotOf(&ISourceHook::GetOrigRet), 10},
        {"ISourceHook::GetOverrideRet", SlotOf(&ISourceHook::GetOverrideRet), 11},
        {"ISourceHook::GetIfacePtr", SlotOf(&ISourceHook::GetIfacePtr), 12},
        {"ISourceHook::HookLoopBegin", SlotOf(&ISourceHook::HookLoopBegin), 13},
        {"ISourceHook::HookLoopEnd", SlotOf(&ISourceHook::HookLoopEnd), 14},
        {"ISourceHook::SetCurResPtr", SlotOf(&ISourceHook::SetCurResPtr), 15},
        {"ISourceHook::SetPrevResPtr", SlotOf(&ISourceHook::SetPrevResPtr), 16},
        {"ISourceHook::SetStatusPtr", SlotOf(&ISourceHook::SetStatusPtr), 17},
        {"ISourceHook::SetIfacePtrPtr", SlotOf(&ISourceHook::SetIfacePtrPtr), 18},
        {"ISourceHook::SetOrigRetPtr", SlotOf(&ISourceHook::SetOrigRetPtr), 19},
        {"ISourceHook::SetOverrideRetPtr", SlotOf(&ISourceHook::SetOverrideRetPtr), 20},
        {"ISourceHook::ShouldContinue", SlotOf(&ISourceHook::ShouldContinue), 21},
        {"ISourceHook::RemoveHookManager", SlotOf(&ISourceHook::RemoveHookManager), 22},
        {"ISourceHook::DoRecall", SlotOf(&ISourceHook::DoRecall), 23},
        {"ISourceHook::GetOverrideRetPtr", SlotOf(&ISourceHook::GetOverrideRetPtr), 24},
        {"ISourceHook::SetupHookLoop", SlotOf(&ISourceHook::SetupHookLoop), 25},
        {"IHookManagerInfo::FindVfnPtr", SlotOf(&IHookManagerInfo::FindVfnPtr), 0},
        {"IHookManagerInfo::SetInfo", SlotOf(&IHookManagerInfo::SetInfo), 1},
        {"IHookManagerInfo::SetHookfuncVfnptr", SlotOf(&IHookManagerInfo::SetHookfuncVfnptr), 2},
        {"IHookManagerInfo::SetVersion", SlotOf(&IHookManagerInfo::SetVersion), 3},
        {"IVfnPtr::GetVfnPtr", SlotOf(&IVfnPtr::GetVfnPtr), 0},
        {"IVfnPtr::GetOrigEntry", SlotOf(&IVfnPtr::GetOrigEntry), 1},
        {"IVfnPtr::FindIface", SlotOf(&IVfnPtr::FindIface), 2},
        {"IIface::GetPtr", SlotOf(&IIface::GetPtr), 0},
        {"IIface::GetPreHooks", SlotOf(&IIface::GetPreHooks), 1},
        {"IIface::GetPostHooks", SlotOf(&IIface::GetPostHooks), 2},
        {"IHookList::GetIter", SlotOf(&IHookList::GetIter), 0},
        {"IHookList::ReleaseIter", SlotOf(&IHookList::ReleaseIter), 1},
        {"IHookList::IIter::End", SlotOf(&IHookList::IIter::End), 0},
        {"IHookList::IIter::Next", SlotOf(&IHookList::IIter::Next), 1},
        {"IHookList::IIter::Handler", SlotOf(&IHookList::IIter::Handler), 2},
        {"IHookList::IIter::ThisPtrOffs", SlotOf(&IHookList::IIter::ThisPtrOffs), 3},
        {"CallClass::GetThisPtr", SlotOf(&GenericCallClass::GetThisPtr), 0},
        {"CallClass::GetOrigFunc", SlotOf(&GenericCallClass::GetOrigFunc), 1},
        {"ISHDelegate::DeleteThis", SlotOf(&ISHDelegate::DeleteThis), 0},
        {"ISHDelegate::IsEqual", SlotOf(&ISHDelegate::IsEqual), 1},
    };
    // EXPECT_EQ carries on after a mismatch, so one run lists the whole set of moved slots.
    for (const SlotCase &c : cases) EXPECT_EQ(c.expected, c.slot) << c.name;
}

// Pins what both sides must agree on without sharing a build: constants, enum values and byte
// layouts. The sizes hold for a 32-bit build, where int and pointers take 4 bytes.
TEST(CrossingTables, ValuesAndLayouts) {
    EXPECT_EQ(4, SH_IFACE_VERSION);
    EXPECT_EQ(3, SH_IMPL_VERSION);
    EXPECT_EQ(1, SH_HOOKMAN_VERSION);
    EXPECT_EQ(4096, STRBUF_LEN);
    const int results[] = {MRES_IGNORED, MRES_HANDLED, MRES_OVERRIDE, MRES_SUPERCEDE};
    // The values must run 0, 1, 2, 3 in this order because results are compared by size: the test
    // core takes the higher one in DoRecall and tests for override or above.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(i, results[i]);
    const int actions[] = {HA_GetInfo, HA_Register, HA_Unregister};
    // A manager function receives the action as a bare number, so the three must stay 0, 1 and 2.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(i, actions[i]);
    EXPECT_STREQ("ISourceHook", MMIFACE_SOURCEHOOK);
    // A result crosses as an int and is written through int pointers, so the enum must have the
    // same size.
    EXPECT_EQ(4u, sizeof(META_RES));
    // Four 4-byte words. InfoSetInfo in the test core reads this same layout by raw offset: the
    // marker word at 0, the return size at 4, the count at 8 and the parameter pointer at 12.
    EXPECT_EQ(16u, sizeof(ProtoInfo));
    EXPECT_EQ(4u, offsetof(ProtoInfo, retTypeSize));
    EXPECT_EQ(8u, offsetof(ProtoInfo, numOfParams));
    EXPECT_EQ(12u, offsetof(ProtoInfo, params));
    // One 4-byte word comes before the object pointer.
    EXPECT_EQ(4u, offsetof(DelegateLayout, object));
#if defined(_WIN32)
    // The total is one word shorter here than on the other platforms, so the size is pinned for
    // each.
    EXPECT_EQ(12u, sizeof(DelegateLayout));
#else
    EXPECT_EQ(16u, sizeof(DelegateLayout));
#endif
}

}  // namespace
