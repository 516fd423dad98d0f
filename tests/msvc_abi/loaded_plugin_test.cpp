// The real plug-in binary, loaded by the simulated server, called by an engine, a game and a
// Metamod:Source that follow MSVC's ABI (the counterparts): the listener Metamod:Source asks,
// the game-event listener the engine fires at, the console variables and commands the
// engine's console sets and runs, and the hook function the plug-in placed in a player's
// table, reached by the game's own call of the slot.
#include <gtest/gtest.h>

#include <string>

#include "crossing.h"
#include "events_fixture.h"
#include "game/takedamageinfo.h"
#include "metamod/ISmmPlugin.h"
#include "public/engine/IEngineTrace.h"
#include "tier1/convar.h"

namespace {

using crimzor_test::CrimzorId;

class LoadedPlugin : public crimzor_test::EventsFixture {
protected:
    void SetUp() override { Msvc_ResetSeen(); }

    // The listener the plug-in registered with the engine for the event.
    void *ListenerFor(const std::string &event) {
        for (const auto &registration : Server().Events().Registrations())
            if (registration.event == event) return registration.listener;
        return nullptr;
    }
    void Fire(const char *name, std::initializer_list<MsvcEventField> fields) {
        void *listener = ListenerFor(name);
        ASSERT_NE(listener, nullptr) << "the plug-in listens for " << name;
        Msvc_FireGameEvent(listener, name, fields.begin(), static_cast<int>(fields.size()));
    }
    ConCommandBase *Entry(const char *name) { return Server().Registry().FindCommandBase(name); }
    CBaseEntity *EntityOfSlot(int slot) { return Server().SimGame()->EntityOfEdict(Edict(slot)); }
};

TEST_F(LoadedPlugin, ItsMetamodListenerAnswersMetamodsQueries) {
    StartGame("cstrike");
    simhost::Metamod::PluginObjects objects;
    ASSERT_TRUE(Server().MetamodHost()->Objects(CrimzorId(Server()), &objects));
    void *answer = nullptr;
    for (IMetamodListener *listener : objects.listeners) {
        int ret = -1;
        void *found = Msvc_MetamodQuery(listener, "SamplePlugin", &ret);
        if (!found) continue;
        EXPECT_EQ(ret, IFACE_OK);
        answer = found;
        ret = -1;
        EXPECT_EQ(Msvc_MetamodQuery(listener, "SamplePluginX", &ret), nullptr);
        EXPECT_EQ(ret, IFACE_FAILED);
        ret = -1;
        EXPECT_EQ(Msvc_EngineQuery(listener, "VEngineServer021", &ret), nullptr);
        EXPECT_EQ(ret, IFACE_FAILED);
    }
    EXPECT_EQ(answer, static_cast<void *>(objects.plugin));
}

// A head shot as the game makes it: its bullet code calls the victim's TraceAttack (the
// plug-in's hook function runs, then the game's own), then the engine fires player_hurt at
// the plug-in's listener, which throws the head-shot blood up from the victim's eyes.
TEST_F(LoadedPlugin, AHeadShotThroughTheHookedSlotAndTheEventThrowsBloodFromTheEyes) {
    StartRound("cstrike");
    CBaseEntity *victim = EntityOfSlot(2);
    ASSERT_NE(victim, nullptr);
    Mark m = Now();
    int hitsBefore = Server().SimGame()->TraceAttackCount();

    CTakeDamageInfo info;
    info.SetDamage(10);
    const float direction[3] = {1, 0, 0};
    trace_t trace{};
    trace.hitgroup = HITGROUP_HEAD;
    trace.fraction = 0.5f;
    Msvc_TraceAttack(victim, &info, direction, &trace);
    ASSERT_EQ(Server().SimGame()->TraceAttackCount(), hitsBefore + 1) << "the game's own TraceAttack ran";
    SimTraceAttack hit{};
    ASSERT_TRUE(Server().SimGame()->GetTraceAttack(hitsBefore, &hit));
    EXPECT_EQ(hit.victimIndex, 2);
    EXPECT_EQ(hit.damage, 10.0f);
    EXPECT_EQ(hit.hitgroup, HITGROUP_HEAD);
    EXPECT_EQ(hit.direction, Vector(1, 0, 0));

    Fire("player_hurt", {{"userid", UserId(2), nullptr},
                         {"attacker", UserId(1), nullptr},
                         {"health", 90, nullptr},
                         {"weapon", 0, "deagle"}});
    EXPECT_GT(Msvc_Seen()->i[1], 0) << "the plug-in read the event's fields";
    EXPECT_EQ(Msvc_Seen()->wrongSlots, 0);
    SimPlayerState state{};
    ASSERT_TRUE(Combat()->GetPlayer(Edict(2), &state));
    int sprays = 0;
    for (const auto &e : EffectsSince(m.effects)) {
        if (e.name != "bloodspray" || e.data.m_vNormal != Vector(0, 0, 100)) continue;
        ++sprays;
        EXPECT_EQ(e.data.m_vOrigin, state.eyes);
    }
    EXPECT_EQ(sprays, 5);
}

// A death by a listed weapon gibs the victim; the list is the console variable's, parsed again
// by its change callback when the engine's console sets it.
TEST_F(LoadedPlugin, ConsoleVariablesSetByTheEngineRunTheirCallbackAndBounds) {
    StartRound("cstrike");
    auto *weapons = static_cast<ConVar *>(Entry("vrax_gib_weapons"));
    ASSERT_NE(weapons, nullptr);
    Msvc_SetConVarString(weapons, "m4a1, awp");
    EXPECT_STREQ(weapons->GetString(), "m4a1, awp");

    Mark m = Now();
    Fire("player_death", {{"userid", UserId(2), nullptr}, {"attacker", UserId(1), nullptr}, {"weapon", 0, "awp"}});
    EXPECT_EQ(Gibs(m), 10) << "the callback made awp a gib weapon";
    m = Now();
    Fire("player_death", {{"userid", UserId(3), nullptr}, {"attacker", UserId(1), nullptr}, {"weapon", 0, "hegrenade"}});
    EXPECT_EQ(Gibs(m), 0) << "hegrenade left the list";

    auto *skullCam = static_cast<ConVar *>(Entry("vrax_skull_cam"));
    ASSERT_NE(skullCam, nullptr);
    Msvc_SetConVarFloat(skullCam, 50.0f);
    EXPECT_FLOAT_EQ(skullCam->GetFloat(), 10.0f) << "clamped to its maximum";
    Msvc_SetConVarInt(skullCam, 3);
    EXPECT_EQ(skullCam->GetInt(), 3);
    EXPECT_EQ(Msvc_Seen()->wrongSlots, 0);
}

TEST_F(LoadedPlugin, ServerCommandsRunWhenTheEngineDispatchesThem) {
    StartGame("cstrike");
    ConCommandBase *load = Entry("vrax_load");
    ASSERT_NE(load, nullptr);
    Msvc_DispatchCommand(load);
    EXPECT_TRUE(simtest::HasLine(LogLines(), "Successfully executed Crimzor Config file."));
    EXPECT_STREQ(Msvc_Seen()->text, "vrax_load");
    EXPECT_EQ(Msvc_Seen()->b[0], 1) << "IsCommand";
}

}  // namespace
