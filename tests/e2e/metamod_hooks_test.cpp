// Metamod:Source's own hooks on the game, in place before the plug-in loads: the plug-in's
// handlers on those slots run inside Metamod's hook function, and a client's "meta" is
// Metamod's to answer.
#include <string>

#include "crimzor_fixture.h"

using crimzor_test::CrimzorId;
using crimzor_test::FindHook;
using crimzor_test::HooksOf;

namespace {

class MetamodHooks : public simtest::ServerFixture {
protected:
    void SetUp() override { options.map = "de_dust"; }
};

TEST_F(MetamodHooks, ThePluginsHandlersOnMetamodsSlotsRunInMetamodsHookFunction) {
    StartServer();
    const int id = CrimzorId(Server());
    ASSERT_GT(id, 0);
    auto mine = HooksOf(Server().ListHooks(), id);
    struct Slot {
        const char *method;
        int activeManager;  // 0: Metamod's hook function stands in the slot
    };
    for (Slot s : {Slot{"IServerGameDLL::LevelInit", 0}, Slot{"IServerGameDLL::LevelShutdown", 0},
                   Slot{"IServerGameClients::ClientCommand", 0}, Slot{"IServerGameDLL::GameFrame", id},
                   Slot{"IServerGameClients::ClientPutInServer", id}}) {
        SCOPED_TRACE(s.method);
        const simhost::HookInfo *h = FindHook(mine, s.method);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->managerOwner, s.activeManager);
    }
    auto metamods = HooksOf(Server().ListHooks(), 0);
    for (const char *method : {"IServerGameDLL::DLLInit", "IServerGameDLL::DLLShutdown", "IServerGameDLL::GameInit",
                               "IServerGameDLL::LevelInit", "IServerGameDLL::LevelShutdown",
                               "IServerGameClients::ClientCommand"})
        EXPECT_NE(FindHook(metamods, method), nullptr) << method;

    // A map change goes through both: Metamod's post hook tells the listeners, the plug-in's
    // handlers keep working, and nothing touches META state outside a hooked call.
    Run("map de_aztec");
    EXPECT_TRUE(simtest::HasLine(ConsoleLines(), "de_aztec"));
    EXPECT_EQ(Server().Hooks().MetaCallsOutsideHooks(), 0);
}

TEST_F(MetamodHooks, AClientsMetaIsAnsweredByMetamodAlone) {
    StartServer();
    int alice = AddPlayer("Alice", "STEAM_0:1:7");
    ASSERT_GT(alice, 0);
    size_t before = Server().ClientPrints().All().size();
    EXPECT_TRUE(Server().ClientCommand(alice, "meta"));
    const auto &prints = Server().ClientPrints().All();
    bool version = false, listed = false;
    for (size_t i = before; i < prints.size(); ++i) {
        version = version || prints[i].text.find("Metamod:Source") != std::string::npos;
        listed = listed || prints[i].text.find("Crimzor") != std::string::npos;
    }
    EXPECT_TRUE(version);
    EXPECT_TRUE(listed);
}

}  // namespace
