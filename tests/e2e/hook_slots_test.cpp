// Every hook the plug-in places sits at the slot the running platform's engine and game use
// (Linux: GCC's table layout; Windows: MSVC's, which the hook code must decode on a compiler
// that lays tables out otherwise), as the hook core recorded the patched slot.
#include <set>
#include <string>
#include <vector>

#include "crimzor_fixture.h"
#include "host/shared/sim_interfaces.h"

using crimzor_test::CrimzorId;
using crimzor_test::HooksOf;

namespace {

class HookSlots : public simtest::ServerFixture {
protected:
    void SetUp() override { options.map = "de_dust"; }
};

struct Expected {
    const char *method;
    const void *instance;  // null: the one instance no other row names (the game's temp entities)
    int linuxSlot;
    int windowsSlot;
    bool post;
};

}  // namespace

TEST_F(HookSlots, EveryHookSitsWhereThePlatformHasTheMethod) {
    StartServer();
    ASSERT_GT(AddPlayer("Alice", "STEAM_0:1:1"), 0);
    int id = CrimzorId(Server());
    ASSERT_GT(id, 0);
    const void *dll = Server().Game().dll;
    const void *clients = Server().Game().clients;
    const void *say = Server().Registry().FindCommandBase("say");
    const void *alice = Server().SimGame()->EntityOfEdict(Server().EdictOfSlot(1));
    ASSERT_NE(say, nullptr);
    const Expected table[] = {
        {"IServerGameDLL::LevelInit", dll, 2, 2, true},
        {"IServerGameDLL::ServerActivate", dll, 3, 3, true},
        {"IServerGameDLL::GameFrame", dll, 4, 4, true},
        {"IServerGameDLL::LevelShutdown", dll, 6, 6, false},
        {"IServerGameClients::ClientDisconnect", clients, 3, 3, true},
        {"IServerGameClients::ClientPutInServer", clients, 4, 4, true},
        {"IServerGameClients::ClientCommand", clients, 5, 5, false},
        {"IServerGameClients::SetCommandClient", clients, 6, 6, true},
        {"ConCommand::Dispatch of say", say, 12, 11, false},
        {"ITempEntsSystem::DispatchEffect", nullptr, 39, 38, true},
    };
    std::vector<simhost::HookInfo> hooks = HooksOf(Server().ListHooks(), id);
    std::set<const void *> named = {dll, clients, say, alice};
    for (const Expected &e : table) {
        SCOPED_TRACE(e.method);
#if defined(_WIN32)
        const int slot = e.windowsSlot;
#else
        const int slot = e.linuxSlot;
#endif
        int found = 0;
        for (const auto &h : hooks) {
            bool instance = e.instance ? h.instance == e.instance : named.count(h.instance) == 0;
            if (instance && h.vtableIndex == slot && h.post == e.post) ++found;
        }
        EXPECT_EQ(1, found);
    }
    // And nothing else but the hit hook on the one player.
    int onAlice = 0;
    for (const auto &h : hooks) onAlice += h.instance == alice ? 1 : 0;
    EXPECT_EQ(1, onAlice);
    EXPECT_EQ(sizeof(table) / sizeof(table[0]) + 1, hooks.size());
}
