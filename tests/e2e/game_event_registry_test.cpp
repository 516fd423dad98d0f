// The plug-in's game-event listener: which events it asks for, for how long, and what it does
// with events that are not what they should be.
#include <string>
#include <vector>

#include "crimzor_fixture.h"
#include "public/igameevents.h"

using crimzor_test::CrimzorId;
using crimzor_test::MetaLoadCommand;

namespace {

const std::vector<std::string> kSixEvents = {"round_start",  "round_end",    "player_hurt",
                                             "player_death", "player_spawn", "bomb_exploded"};

class GameEventRegistry : public simtest::ServerFixture {
protected:
    void SetUp() override { options.map = "de_dust"; }

    IGameEventListener2 *Listener() {
        const auto &regs = Server().Events().Registrations();
        return regs.empty() ? nullptr : regs.front().listener;
    }
    // The registrations in order, each of them server side and all of the one listener.
    ::testing::AssertionResult SixServerSide() {
        IGameEventListener2 *listener = Listener();
        if (!listener) return ::testing::AssertionFailure() << "no registration";
        for (const auto &r : Server().Events().Registrations())
            if (r.listener != listener || !r.serverSide)
                return ::testing::AssertionFailure() << r.event << " is not the one listener's, server side";
        if (Server().Events().EventsOf(listener) != kSixEvents) return ::testing::AssertionFailure() << "not the six";
        return ::testing::AssertionSuccess();
    }
    // How many listeners an event fired by the engine now reaches.
    int Reached(const char *name) {
        IGameEvent *event = Server().Events().CreateEvent(name, true);
        if (!event) return -1;
        Server().Events().FireEvent(event, false);
        return Server().Events().Fired().back().listenersReached;
    }
};

// An event as broken as a game could hand over.
class NamelessEvent : public IGameEvent {
public:
    const char *GetName() const override { return nullptr; }
    bool IsReliable() const override { return true; }
    bool IsLocal() const override { return false; }
    bool IsEmpty(const char *) override { return true; }
    bool GetBool(const char *, bool d) override { return d; }
    int GetInt(const char *, int d) override { return d; }
    float GetFloat(const char *, float d) override { return d; }
    const char *GetString(const char *, const char *d) override { return d; }
    void SetBool(const char *, bool) override {}
    void SetInt(const char *, int) override {}
    void SetFloat(const char *, float) override {}
    void SetString(const char *, const char *) override {}
};

}  // namespace

TEST_F(GameEventRegistry, ListensServerSideWhileALevelRunsAndNeverAfterUnload) {
    StartServer();
    EXPECT_TRUE(SixServerSide());
    EXPECT_EQ(Reached("player_death"), 1);

    Server().Levels().EndLevel();
    EXPECT_TRUE(Server().Events().Registrations().empty());
    EXPECT_EQ(Reached("round_start"), 0) << "between levels nothing reaches the plug-in";
    ASSERT_TRUE(Server().Levels().StartMap("de_aztec"));
    EXPECT_TRUE(SixServerSide());

    int id = CrimzorId(Server());
    Run("meta unload " + std::to_string(id));
    EXPECT_TRUE(Server().Events().Registrations().empty());
    for (const std::string &name : kSixEvents) EXPECT_EQ(Reached(name.c_str()), 0) << name;
    Run("sim_addplayer Alice; sim_round_end; sim_round_start; sim_fall 1");  // the game goes on alone
    EXPECT_TRUE(Server().Events().Registrations().empty());
}

TEST_F(GameEventRegistry, ALateLoadListensAtOnce) {
    layout.withLoaderFile = false;
    StartServer();
    EXPECT_TRUE(Server().Events().Registrations().empty());
    Run(MetaLoadCommand());
    ASSERT_GT(CrimzorId(Server()), 0);
    EXPECT_TRUE(SixServerSide());
}

TEST_F(GameEventRegistry, NullNamelessAndUnknownEventsAreIgnored) {
    StartServer();
    IGameEventListener2 *listener = Listener();
    ASSERT_NE(listener, nullptr);
    listener->FireGameEvent(nullptr);
    NamelessEvent nameless;
    listener->FireGameEvent(&nameless);
    // Names the plug-in has no row for, or that differ in case from one: nothing happens.
    for (const char *name : {"player_jump", "Round_Start", "PLAYER_DEATH", ""}) {
        IGameEvent *event = Server().Events().CreateEvent(name, true);
        if (!event) continue;
        listener->FireGameEvent(event);
        Server().Events().FreeEvent(event);
    }
    EXPECT_TRUE(SixServerSide()) << "the plug-in is still there and listening";
}
