// Edicts, the clock and frames, clients and levels, driven against a fake game that records
// what the engine calls on it.
#include <gtest/gtest.h>

#include "engine/client_list.h"
#include "engine/client_sessions.h"
#include "engine/command_buffer.h"
#include "engine/console.h"
#include "engine/console_output.h"
#include "engine/cvar_registry.h"
#include "engine/edict_table.h"
#include "engine/frame_runner.h"
#include "engine/game_interfaces.h"
#include "engine/level_manager.h"
#include "engine/precache_table.h"
#include "engine/server_log.h"
#include "engine/sim_clock.h"
#include "test_support.h"

namespace {

// A fresh edict comes from the first index past the world and the player slots: with 32 slots, 0
// is the world and 1 to 32 are players, so 33. The serial number moves on at removal, not at
// creation, which lets a holder of the old number tell that the edict has changed hands even
// before it is used again.
TEST(EdictTable, ARemovedEdictIsReusedWithTheNextSerialNumber) {
    simhost::EdictTable edicts(32);
    edict_t *a = edicts.Create();
    edict_t *b = edicts.Create();
    EXPECT_EQ(edicts.IndexOf(a), 33) << "the first free edict past the player slots";
    EXPECT_EQ(edicts.IndexOf(b), 34);
    int serial = a->m_NetworkSerialNumber;
    edicts.Remove(a);
    EXPECT_TRUE(a->IsFree());
    EXPECT_EQ(edicts.InUse(33), nullptr);
    edicts.Remove(a);  // a second removal changes nothing
    EXPECT_EQ(a->m_NetworkSerialNumber, serial + 1);
    edict_t *again = edicts.Create();
    EXPECT_EQ(again, a);
    EXPECT_FALSE(again->IsFree());
    EXPECT_EQ(again->m_NetworkSerialNumber, serial + 1);

    EXPECT_EQ(edicts.IndexOf(edicts.Create(0)), 0) << "forced index: the world";
    // MAX_EDICTS is one past the last index. A forced index out of range gives null, unlike
    // running out of free edicts, which is fatal.
    EXPECT_EQ(edicts.Create(MAX_EDICTS), nullptr);
    edict_t foreign{};
    EXPECT_EQ(edicts.IndexOf(&foreign), -1);
    EXPECT_EQ(edicts.InUse(-1), nullptr);
    EXPECT_EQ(edicts.InUse(MAX_EDICTS), nullptr);
}

TEST(EdictTableDeathTest, RunningOutIsTheEnginesFatalError) {
    // Unforced creation starts at index 33 here, so MAX_EDICTS requests run out before the loop
    // ends. The table is built inside the statement because that runs in the death test's own
    // process.
    EXPECT_DEATH(
        {
            simhost::EdictTable edicts(32);
            for (int i = 0; i < MAX_EDICTS; ++i) edicts.Create();
        },
        "ED_Alloc: no free edicts");
}

TEST(SimClock, TicksAre1Over66AndAdvancingRunsTheFramesThatFit) {
    simhost::SimClock clock;
    EXPECT_FLOAT_EQ(clock.Globals().interval_per_tick, 1.0f / 66);
    // FramesFor turns seconds into whole frames and keeps the remainder: 0.01 s is 0.66 of a
    // frame, so the first call gives 0, and the second reaches 1.32 and gives 1. Negative time
    // gives no frames.
    EXPECT_EQ(clock.FramesFor(1.0), 66);
    EXPECT_EQ(clock.FramesFor(0.01), 0);
    EXPECT_EQ(clock.FramesFor(0.01), 1) << "left-over time counts towards the next call";
    EXPECT_EQ(clock.FramesFor(-5), 0);
    // Tick alone moves the clock. The 67 frames counted above leave no trace in tickcount, and 198
    // ticks at 66 a second make 3 seconds. The date text follows this simulated time too, so it
    // can be compared with a fixed string.
    for (int i = 0; i < 66 * 3; ++i) clock.Tick();
    EXPECT_EQ(clock.Globals().tickcount, 198);
    EXPECT_FLOAT_EQ(clock.Globals().curtime, 3.0f);
    EXPECT_FLOAT_EQ(clock.Globals().realtime, 3.0f);
    EXPECT_EQ(clock.DateTimeText(), "12/18/2026 - 10:00:03");
}

// The engine around a fake game, as the server wires it.
class WorldTest : public ::testing::Test {
protected:
    // The edict table and the client list must agree on the number of player slots, here 8. The
    // api pointers are set only in the body, after sessions, levels and frames were built with
    // api, so none of those may call the game while being constructed.
    WorldTest()
        : console(registry, output),
          log(output, clock),
          buffer(console),
          edicts(8),
          clients(8),
          game(&console),
          sessions(clients, edicts, api, console, log),
          levels(api, edicts, sessions, precache, clock, output, log),
          frames(buffer, clock, api, levels) {
        api.dll = &game;
        api.clients = &game;
    }
    // Hands over the recorded events and empties the list, so each check sees only what happened
    // since the last call. A bare call throws away events a test does not care about.
    std::vector<std::string> TakeCalls() {
        auto c = game.calls;
        game.calls.clear();
        return c;
    }

    // Members are built in the order declared here, whatever the constructor's list says. Each one
    // is passed only to members below it, so moving one up could hand over an object not yet
    // built.
    simhost::CvarRegistry registry;
    simhost::ConsoleOutput output;
    simhost::Console console;
    simhost::SimClock clock;
    simhost::ServerLog log;
    simhost::CommandBuffer buffer;
    simhost::EdictTable edicts;
    simhost::ClientList clients;
    enginetest::FakeGame game;
    simhost::GameInterfaces api;
    simhost::ClientSessions sessions;
    simhost::PrecacheTable precache;
    simhost::LevelManager levels;
    simhost::FrameRunner frames;
};

TEST_F(WorldTest, FramesRunTheBufferThenTheGameThenTheClock) {
    buffer.Append("no_such_command\n");
    frames.RunFrame();
    EXPECT_TRUE(TakeCalls().empty()) << "no level, no game frame";
    EXPECT_TRUE(enginetest::AnyLineContains(output.Lines(), "Unknown command \"no_such_command\""));
    levels.StartMap("de_dust");
    TakeCalls();
    // Half a second is 0.5 * 66 = 33 frames, each giving one GameFrame now that a level runs. The
    // tick count of 34 is one higher because the clock already stood at 1 before this call.
    EXPECT_EQ(frames.Advance(0.5), 33);
    EXPECT_EQ(TakeCalls().size(), 33u);
    EXPECT_EQ(clock.Globals().tickcount, 34);
}

TEST_F(WorldTest, ClientsConnectCommandAndLeaveThroughTheGame) {
    // Connect returns the client's slot, counted from 1, so 0 can mean that nobody was let in.
    EXPECT_EQ(sessions.Connect("Early", "", false), 0) << "no level runs yet";
    levels.StartMap("de_dust");
    TakeCalls();
    int alice = sessions.Connect("Alice", "STEAM_0:1:2345", false);
    int bob = sessions.Connect("Bob", "", true);
    EXPECT_EQ(alice, 1);
    EXPECT_EQ(bob, 2);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ClientConnect Alice", "ClientPutInServer Alice", "ClientActive",
                                                      "ClientConnect Bob", "ClientPutInServer Bob", "ClientActive"}));
    EXPECT_EQ(clients.InUse(2)->networkId, "BOT");
    EXPECT_EQ(clients.InUse(1)->userId + 1, clients.InUse(2)->userId);

    // The line splits at the semicolon into two commands, and the game is told the client before
    // each. It gets the slot less one, so slot 1 becomes 0. The quotes around the say text reach
    // the game unchanged.
    sessions.Command(alice, "menuselect 3; say \"hi there\"");
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"SetCommandClient 0", "ClientCommand menuselect [3]",
                                                      "SetCommandClient 0", "ClientCommand say [\"hi there\"]"}));

    edict_t *e = edicts.InUse(alice);
    int serial = e->m_NetworkSerialNumber;
    int oldUserId = clients.InUse(alice)->userId;
    // Back before the server saw him go: his occupied edict is put in again, no disconnect.
    EXPECT_TRUE(sessions.Reconnect(alice));
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ClientConnect Alice", "ClientPutInServer Alice", "ClientActive"}));
    EXPECT_EQ(edicts.InUse(alice), e);
    EXPECT_EQ(e->m_NetworkSerialNumber, serial);
    EXPECT_TRUE(sessions.Disconnect(alice, "Kicked by Console"));
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ClientDisconnect"}));
    // The pointer still leads into the table after the edict is freed, so the serial number can be
    // compared across the disconnect. The reconnect above left it alone because the edict was
    // never removed.
    EXPECT_TRUE(e->IsFree());
    EXPECT_EQ(e->m_NetworkSerialNumber, serial + 1);
    EXPECT_FALSE(sessions.Command(alice, "x"));
    EXPECT_FALSE(sessions.Reconnect(alice));
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(sessions.Connect("Carol", "", false), alice) << "the slot is free again";
    EXPECT_GT(clients.InUse(alice)->userId, oldUserId + 1) << "user ids are never reused";

    // A refused newcomer must leave neither a client nor an edict behind. Carol and Bob hold slots
    // 1 and 2, so slot 3 is the one to look at.
    game.refuseConnect = true;
    EXPECT_EQ(sessions.Connect("Mallory", "", false), 0);
    EXPECT_EQ(clients.InUse(3), nullptr);
    EXPECT_TRUE(edicts.InUse(3) == nullptr);
    TakeCalls();
    // True does not mean that Bob is back in the game: it refuses him, so he gets a
    // ClientDisconnect and his slot is emptied.
    EXPECT_TRUE(sessions.Reconnect(bob));
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ClientConnect Bob", "ClientDisconnect"})) << "refused: dropped";
    EXPECT_EQ(clients.InUse(bob), nullptr);
}

TEST_F(WorldTest, AChangeOfLevelEndsTheOldOneAndPutsClientsInAgain) {
    EXPECT_FALSE(levels.ChangeLevel("de_aztec"));
    levels.StartMap("de_dust");
    sessions.Connect("Alice", "", false);
    int modelOfDust = precache.Model("models/gibs/hgibs.mdl");
    TakeCalls();
    EXPECT_TRUE(levels.ChangeLevel("de_aztec"));
    // The clients stay connected over the change, so there is no second ClientConnect. They are
    // put in only after the new level is active.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"LevelShutdown", "LevelInit de_aztec from de_dust",
                                                      "ServerActivate 8", "ClientPutInServer Alice", "ClientActive"}));
    EXPECT_EQ(precache.ModelIndex("maps/de_aztec.bsp"), 1);
    EXPECT_EQ(precache.ModelIndex("models/gibs/hgibs.mdl"), -1) << "precache starts afresh each level";
    // The map itself takes index 1 on each level, and this model is the first one asked for after
    // it both times, so the two indices agree.
    EXPECT_EQ(precache.Model("models/gibs/hgibs.mdl"), modelOfDust);
    EXPECT_EQ(precache.Model("MODELS\\gibs\\hgibs.mdl"), modelOfDust) << "same path, same index";
    EXPECT_FALSE(levels.StartMap("../etc"));
}

}  // namespace
