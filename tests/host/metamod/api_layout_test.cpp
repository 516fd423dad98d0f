// The plug-in API classes against the slots Metamod:Source 1.4 uses: Linux (GCC) and Windows
// (MSVC, where a virtual destructor takes one slot instead of two).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "metamod/IMetamodListener.h"
#include "metamod/ISmmAPI.h"
#include "metamod/ISmmPlugin.h"

namespace {

// Both compilers here encode a virtual member function pointer as 1 + the byte offset of its
// table entry.
template <class M>
int SlotOf(M member) {
    // The first word holds the code address or the encoded table offset, the second the adjustment
    // of this.
    struct Raw {
        std::intptr_t ptr, adj;
    } raw;
    // Stops the build where member pointers have another size, since the copy below would then
    // misread them.
    static_assert(sizeof(M) == sizeof(Raw), "an Itanium member pointer");
    std::memcpy(&raw, &member, sizeof raw);
    // With 8-byte pointers, slot 3 is encoded as 1 + 3 * 8 = 25, and (25 - 1) / 8 gives 3 again.
    // An even value is the address of a non-virtual function; it gives -1, which no row expects.
    return (raw.ptr & 1) ? static_cast<int>((raw.ptr - 1) / static_cast<std::intptr_t>(sizeof(void *))) : -1;
}

// Both expected slots are kept in each row, so the whole table compiles on either platform and
// only the comparison differs.
struct Row {
    const char *method;
    int slot;  // what this build gives
    int linuxSlot, windowsSlot;
};

// The method must not be overloaded, or its address could not be deduced.
#define ROW(Class, Method, lin, win) Row{#Class "::" #Method, SlotOf(&Class::Method), lin, win}

TEST(PluginApiLayout, EverySlotIsTheOneMetamodCalls) {
    // The gaps are the virtual destructors. In ISmmPlugin it follows slot 0 and takes 1 and 2 on
    // Linux but only 1 on Windows, so Load is 3 or 2. In IMetamodListener it comes first, which
    // moves OnPluginLoad to 2 or 1. The ISmmAPI rows have no gap, so their two columns agree.
    const Row rows[] = {
        ROW(ISmmPlugin, GetApiVersion, 0, 0),        ROW(ISmmPlugin, Load, 3, 2),
        ROW(ISmmPlugin, QueryRunning, 4, 3),         ROW(ISmmPlugin, Unload, 5, 4),
        ROW(ISmmPlugin, Pause, 6, 5),                ROW(ISmmPlugin, Unpause, 7, 6),
        ROW(ISmmPlugin, GetAuthor, 8, 7),            ROW(ISmmPlugin, GetName, 9, 8),
        ROW(ISmmPlugin, GetDescription, 10, 9),      ROW(ISmmPlugin, GetURL, 11, 10),
        ROW(ISmmPlugin, GetLicense, 12, 11),         ROW(ISmmPlugin, GetVersion, 13, 12),
        ROW(ISmmPlugin, GetDate, 14, 13),            ROW(ISmmPlugin, GetLogTag, 15, 14),
        ROW(ISmmPlugin, AllPluginsLoaded, 16, 15),
        ROW(IMetamodListener, OnPluginLoad, 2, 1),   ROW(IMetamodListener, OnPluginUnload, 3, 2),
        ROW(IMetamodListener, OnPluginPause, 4, 3),  ROW(IMetamodListener, OnPluginUnpause, 5, 4),
        ROW(IMetamodListener, OnLevelInit, 6, 5),    ROW(IMetamodListener, OnLevelShutdown, 7, 6),
        ROW(IMetamodListener, OnEngineQuery, 8, 7),  ROW(IMetamodListener, OnPhysicsQuery, 9, 8),
        ROW(IMetamodListener, OnFileSystemQuery, 10, 9), ROW(IMetamodListener, OnGameDLLQuery, 11, 10),
        ROW(IMetamodListener, OnMetamodQuery, 12, 11),   ROW(IMetamodListener, OnVSPListening, 13, 12),
        ROW(ISmmAPI, LogMsg, 0, 0),                  ROW(ISmmAPI, engineFactory, 1, 1),
        ROW(ISmmAPI, physicsFactory, 2, 2),          ROW(ISmmAPI, fileSystemFactory, 3, 3),
        ROW(ISmmAPI, serverFactory, 4, 4),           ROW(ISmmAPI, pGlobals, 5, 5),
        ROW(ISmmAPI, SetLastMetaReturn, 6, 6),       ROW(ISmmAPI, GetLastMetaReturn, 7, 7),
        ROW(ISmmAPI, GetCvarBaseAccessor, 8, 8),     ROW(ISmmAPI, RegisterConCmdBase, 9, 9),
        ROW(ISmmAPI, UnregisterConCmdBase, 10, 10),  ROW(ISmmAPI, ConPrint, 11, 11),
        ROW(ISmmAPI, ConPrintf, 12, 12),             ROW(ISmmAPI, RemotePrintingAvailable, 13, 13),
        ROW(ISmmAPI, GetApiVersions, 14, 14),        ROW(ISmmAPI, GetShVersions, 15, 15),
        ROW(ISmmAPI, AddListener, 16, 16),           ROW(ISmmAPI, MetaFactory, 17, 17),
        ROW(ISmmAPI, FormatIface, 18, 18),           ROW(ISmmAPI, InterfaceSearch, 19, 19),
        ROW(ISmmAPI, GetBaseDir, 20, 20),            ROW(ISmmAPI, PathFormat, 21, 21),
        ROW(ISmmAPI, ClientConPrintf, 22, 22),       ROW(ISmmAPI, VInterfaceMatch, 23, 23),
        ROW(ISmmAPI, EnableVSPListener, 24, 24),     ROW(ISmmAPI, GetGameDLLVersion, 25, 25),
        ROW(ISmmAPI, GetUserMessageCount, 26, 26),   ROW(ISmmAPI, FindUserMessage, 27, 27),
        ROW(ISmmAPI, GetUserMessage, 28, 28),
    };
    // EXPECT lets the loop go on, so one run names every method that has moved.
    for (const Row &r : rows) {
#if defined(_WIN32)
        EXPECT_EQ(r.slot, r.windowsSlot) << r.method;
#else
        EXPECT_EQ(r.slot, r.linuxSlot) << r.method;
#endif
    }
}

// Tables only: nothing but the table pointer in each object.
TEST(PluginApiLayout, NoDataBesideTheTable) {
    // A data member would add to the size and shift whatever a derived class stores after its
    // base.
    EXPECT_EQ(sizeof(ISmmAPI), sizeof(void *));
    EXPECT_EQ(sizeof(ISmmPlugin), sizeof(void *));
    EXPECT_EQ(sizeof(IMetamodListener), sizeof(void *));
}

}  // namespace
