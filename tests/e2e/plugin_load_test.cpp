// Loading and unloading the real plug-in in a Counter-Strike: Source server, as an operator
// sees it on the console and as the hook core sees it.
#include <set>
#include <tuple>

#include "crimzor_fixture.h"
#include "game/takedamageinfo.h"
#include "host/shared/sim_interfaces.h"
#include "public/eiface.h"
#include "public/engine/IEngineTrace.h"
#include "public/igameevents.h"
#include "tier1/convar.h"

using crimzor_test::CountHooks;
using crimzor_test::CrimzorId;
using crimzor_test::FindHook;
using crimzor_test::HooksOf;
using simtest::HasLine;
using simtest::HasLinesInOrder;

namespace {
class PluginLoad : public simtest::ServerFixture {
protected:
    void SetUp() override { options.map = "de_dust"; }

    // Looks the plug-in's id up anew on each call, so it serves only while the plug-in is loaded;
    // the unload test keeps the id from before instead.
    std::vector<simhost::HookInfo> MyHooks() { return HooksOf(Server().ListHooks(), CrimzorId(Server())); }

    IGameEventListener2 *Listener() {
        // The plug-in registers one listener; whatever the manager holds came from it.
        const auto &regs = Server().Events().Registrations();
        return regs.empty() ? nullptr : regs.front().listener;
    }
};
}  // namespace

TEST_F(PluginLoad, PrintsItsProgressInOrderAndIsListedByMetamod) {
    StartServer();
    EXPECT_TRUE(HasLinesInOrder(ConsoleLines(), {
                                                    "[VRAX] All sigs initiated.",
                                                    "[VRAX] All hooks initiated..",
                                                    "[VRAX] Found Say command.",
                                                    "[VRAX] Everything is in order, Crimzor v3.2.4 Successfully Loaded.",
                                                }));
    Run("meta list");
    auto lines = ConsoleLines();
    bool listed = false;
    // All four words must be on one line. The load message from start-up already has Crimzor,
    // 3.2.4 and VRAX, and only the missing RUN rules it out.
    for (const auto &line : lines)
        listed = listed || (line.find("Crimzor") != std::string::npos && line.find("3.2.4") != std::string::npos &&
                            line.find("VRAX") != std::string::npos && line.find("RUN") != std::string::npos);
    EXPECT_TRUE(listed) << "meta list shows name, version, status and log tag on one line";
}

TEST_F(PluginLoad, HooksSitOnTheRightInstancesAsPreOrPost) {
    StartServer();
    const auto &game = Server().Game();
    ConCommandBase *say = Server().Registry().FindCommandBase("say");
    struct Expected {
        const char *method;
        const void *instance;  // null: not checked
        bool post;
    };
    // The number of rows is also the expected number of hooks, so a hook added to the plug-in
    // needs a row here.
    const Expected expected[] = {
        {"IServerGameDLL::LevelInit", game.dll, true},
        {"IServerGameDLL::ServerActivate", game.dll, true},
        {"IServerGameDLL::GameFrame", game.dll, true},
        {"IServerGameDLL::LevelShutdown", game.dll, false},
        {"IServerGameClients::ClientDisconnect", game.clients, true},
        {"IServerGameClients::ClientPutInServer", game.clients, true},
        {"IServerGameClients::SetCommandClient", game.clients, true},
        {"IServerGameClients::ClientCommand", game.clients, false},
        {"ITempEntsSystem::DispatchEffect", nullptr, true},
        {"ConCommand::Dispatch", say, false},
    };
    auto hooks = MyHooks();
    ASSERT_EQ(hooks.size(), sizeof(expected) / sizeof(expected[0])) << "no player yet, so no hit hook";
    for (const auto &e : expected) {
        SCOPED_TRACE(e.method);
        const simhost::HookInfo *h = FindHook(hooks, e.method);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->post, e.post);
        if (e.instance) {
            EXPECT_EQ(h->instance, e.instance);
        }
    }
    // The table leaves this instance open. Here it is at least told apart from the game DLL
    // object, which carries four of the other hooks.
    EXPECT_NE(FindHook(hooks, "DispatchEffect")->instance, (void *)game.dll);
}

TEST_F(PluginLoad, EachPlayerCarriesOneHitHookAtTheGamesSlot) {
    StartServer();
    int alice = AddPlayer("Alice", "STEAM_0:1:2345");
    int bot = AddBot("Bob");
    ASSERT_GT(alice, 0);
    ASSERT_GT(bot, 0);
    auto hooks = MyHooks();
    // A set drops duplicates, so comparing it shows who is hooked but not how often; the count of
    // 2 at the end catches a player hooked twice.
    std::set<const void *> hooked;
    for (const auto &h : hooks) {
        if (h.method.find("TraceAttack") == std::string::npos) continue;
        EXPECT_FALSE(h.post);
#if defined(_WIN32)
        // The method's place in the vtable depends on the platform: 52 on Windows, 54 elsewhere. A
        // hook at the wrong index would catch another method.
        EXPECT_EQ(h.vtableIndex, 52);
#else
        EXPECT_EQ(h.vtableIndex, 54);
#endif
        hooked.insert(h.instance);
    }
    std::set<const void *> players = {Server().SimGame()->EntityOfEdict(Server().EdictOfSlot(alice)),
                                      Server().SimGame()->EntityOfEdict(Server().EdictOfSlot(bot))};
    EXPECT_EQ(hooked, players);
    EXPECT_EQ(CountHooks(hooks, "TraceAttack"), 2);
}

TEST_F(PluginLoad, ListensToTheSixEventsWhileAMapRuns) {
    StartServer();
    IGameEventListener2 *listener = Listener();
    ASSERT_NE(listener, nullptr);
    // Comparing vectors fixes the order of the registrations as well as the names.
    EXPECT_EQ(Server().Events().EventsOf(listener),
              (std::vector<std::string>{"round_start", "round_end", "player_hurt", "player_death", "player_spawn",
                                        "bomb_exploded"}));
    Run("map de_aztec");  // level end detaches, level start attaches again: no doubles
    // Doubled registrations would make this 12. The pointer taken before the map change is used
    // again, so the listener must be the same object on both maps.
    EXPECT_EQ(Server().Events().EventsOf(listener).size(), 6u);
}

TEST_F(PluginLoad, UnloadLeavesNoHookListenerOrVariableBehind) {
    StartServer();
    AddPlayer("Alice", "STEAM_0:1:2345");
    AddBot("Bob");
    ASSERT_NE(Server().Registry().FindVar("vrax_enabled"), nullptr);
    int id = CrimzorId(Server());
    ASSERT_GT(id, 0);
    // Others may hold call classes too, so the test notes the count now and expects one fewer
    // after the unload, not zero.
    size_t callClassesLoaded = Server().Hooks().CallClassCount();
    ASSERT_GE(callClassesLoaded, 1u) << "the plug-in calls the temp-entity system past its hooks";

    Run("meta unload " + std::to_string(id));
    EXPECT_TRUE(HasLine(ConsoleLines(), "Plugin " + std::to_string(id) + " unloaded."));
    EXPECT_EQ(Server().Hooks().CallClassCount(), callClassesLoaded - 1) << "its call class was given back";
    EXPECT_TRUE(HooksOf(Server().ListHooks(), id).empty());
    EXPECT_TRUE(Server().Hooks().LeftBehind(id).empty()) << "the plug-in removed its own hooks";
    EXPECT_TRUE(Server().Events().Registrations().empty());
    // rfind with position 0 looks at the start only: it gives 0 for a name that begins with vrax_
    // and npos for any other, so 0 is the result that must not come up.
    for (ConCommandBase *entry = Server().Registry().GetCommands(); entry; entry = entry->GetNext())
        EXPECT_NE(std::string(entry->GetName()).rfind("vrax_", 0), 0u) << entry->GetName();

    // The players' entities run straight into the game again: a hit reaches the game once.
    edict_t *victim = Server().EdictOfSlot(1);
    CTakeDamageInfo info;
    Vector dir(1, 0, 0);
    CGameTrace trace = {};
    // Earlier calls are wiped, so the count belongs to the one hit below: 0 would mean that it was
    // swallowed, 2 that it was doubled.
    Server().SimGame()->ClearTraceAttacks();
    EXPECT_TRUE(Server().SimGame()->TraceAttack(victim, info, dir, &trace));
    EXPECT_EQ(Server().SimGame()->TraceAttackCount(), 1);
}

TEST_F(PluginLoad, PausedPluginSeesNoHookedCallsAndResumesOnUnpause) {
    StartServer();
    // The id stays the same through pause and unpause, so it is looked up once.
    int id = CrimzorId(Server());
    Run("meta pause " + std::to_string(id));
    EXPECT_TRUE(HasLine(ConsoleLines(), "Plugin " + std::to_string(id) + " paused."));
    // A player joining while paused is not hooked: ClientPutInServer's post hook is skipped.
    AddPlayer("Alice", "STEAM_0:1:2345");
    EXPECT_EQ(CountHooks(HooksOf(Server().ListHooks(), id), "TraceAttack"), 0);
    // Unpausing starts over as a late load: the player who joined meanwhile is hooked now.
    Run("meta unpause " + std::to_string(id));
    EXPECT_EQ(CountHooks(HooksOf(Server().ListHooks(), id), "TraceAttack"), 1);
    AddBot("Bob");
    // Bob joins while the plug-in runs and is hooked on entering. The sum of 2 also shows that
    // Alice did not get a second hook.
    EXPECT_EQ(CountHooks(HooksOf(Server().ListHooks(), id), "TraceAttack"), 2);
}
