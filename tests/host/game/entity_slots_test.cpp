// A player's operations answer at the slot numbers of the running game and platform, and every
// other slot stops the process with its number.
#include <string>

#include "game/takedamageinfo.h"
#include "game_fixture.h"
#include "public/engine/IEngineTrace.h"

namespace gametest {
namespace {

// The alias gives the death tests a suite name ending in DeathTest, which GoogleTest runs ahead of
// other suites, before those can start threads that would make forking risky.
class EntitySlotsTest : public GameImageTest {};
using EntitySlotsDeathTest = EntitySlotsTest;

using TeleportFn = void(const Vector *, const QAngle *, const Vector *);

// Calls go through the entity's virtual table by number, as a plugin would make them, and the
// results are read back by another way: the player info interface, a published offset or the
// simulator's records. A wrong slot number therefore shows up as a missing effect.
TEST_P(EntitySlotsTest, PlayerOperationsAnswerAtTheGamesSlots) {
    edict_t *edict = PutPlayer("Alice");
    CBaseEntity *player = EntityOf(edict);
    ASSERT_NE(player, nullptr);
    IPlayerInfo *info = playerInfo->GetPlayerInfo(edict);
    ASSERT_NE(info, nullptr);

    Vector where(100, 200, 300);
    QAngle facing(10, 20, 0);
    Slot<TeleportFn>::Call(player, SlotOf(slots::Teleport), &where, &facing, nullptr);
    EXPECT_EQ(info->GetAbsOrigin(), where);
    // The eyes sit 64 units above the origin of a standing player: 300 + 64 = 364.
    EXPECT_EQ(ValueSlot<Vector>(player, SlotOf(slots::EyePosition)), Vector(100, 200, 364));
    EXPECT_EQ(ValueSlot<QAngle>(player, SlotOf(slots::EyeAngles)), facing);

    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template's parameter types.
    EXPECT_TRUE((Slot<bool(const char *, const char *)>::Call(player, SlotOf(slots::KeyValue), "origin", "1 2.5 -3")));
    EXPECT_EQ(info->GetAbsOrigin(), Vector(1, 2.5f, -3));

    Slot<void(int)>::Call(player, SlotOf(slots::ChangeTeam), 1);
    EXPECT_EQ(info->GetTeamIndex(), 1);

    Slot<void(const char *)>::Call(player, SlotOf(slots::SetModel), "models/sim/probe.mdl");
    // The engine's precache list decides the index, so the field must hold the number that the
    // list gives this name.
    EXPECT_EQ(Field<int>(player, SendOffset("CBaseEntity", "m_nModelIndex")), engine.models["models/sim/probe.mdl"]);

    datamap_t *map = Slot<datamap_t *()>::Call(player, SlotOf(slots::GetDataDescMap));
    ASSERT_NE(map, nullptr);
    EXPECT_STREQ(map->dataClassName, GetParam().playerClass);

    CTakeDamageInfo damage;
    damage.SetDamage(25);
    damage.SetAttackerHandle(CBaseHandle(0, 0));
    trace_t hit{};
    hit.endpos = Vector(1, 2, 60);
    hit.hitgroup = HITGROUP_HEAD;
    Slot<void(const CTakeDamageInfo &, const Vector &, trace_t *)>::Call(player, SlotOf(slots::TraceAttack), damage,
                                                                        Vector(0, 1, 0), &hit);
    SimTraceAttack seen{};
    // The fixture clears the recorded attacks in SetUp, so exactly one means that this call, and
    // nothing before it, was recorded.
    ASSERT_EQ(sim->TraceAttackCount(), 1);
    ASSERT_TRUE(sim->GetTraceAttack(0, &seen));
    EXPECT_EQ(seen.victimIndex, engine.IndexOfEdict(edict));
    EXPECT_EQ(seen.damage, 25.0f);
    EXPECT_EQ(seen.hitgroup, HITGROUP_HEAD);
    EXPECT_EQ(seen.direction, Vector(0, 1, 0));

    trace_t floor{};
    // A fraction below 1 marks a trace that hit something on its way; the decal is expected at its
    // end position.
    floor.fraction = 0.5f;
    floor.endpos = Vector(4, 5, 6);
    Slot<void(trace_t *, const char *)>::Call(player, SlotOf(slots::DecalTrace), &floor, "decals/blood1_subrect");
    ASSERT_EQ(engine.observer.decals.size(), 1u);
    EXPECT_EQ(engine.observer.decals[0].name, "decals/blood1_subrect");
    EXPECT_EQ(engine.observer.decals[0].position, Vector(4, 5, 6));

    // Health is lowered first, so that the 100 read afterwards can only come from Spawn.
    SetField<int>(player, SendOffset("CBasePlayer", "m_iHealth"), 5);
    Slot<void()>::Call(player, SlotOf(slots::Spawn));
    EXPECT_EQ(info->GetHealth(), 100);

    Slot<void(const CTakeDamageInfo &)>::Call(player, SlotOf(slots::Event_Killed), damage);
    EXPECT_TRUE(info->IsDead());
}

// The entity is the game's IServerEntity: its model entries answer through that table, as a
// caller holding the edict's unknown reaches them.
TEST_P(EntitySlotsTest, EntitiesAnswerAsServerEntities) {
    // The cast through void adjusts no pointer, so it holds only while the IServerEntity part
    // starts at the entity's own address. The assertion on the edict's unknown checks that before
    // any call is made through it.
    edict_t *edict = PutPlayer("Alice");
    CBaseEntity *player = EntityOf(edict);
    ASSERT_NE(player, nullptr);
    Slot<void(const char *)>::Call(player, SlotOf(slots::SetModel), "models/sim/probe.mdl");
    auto *entity = static_cast<IServerEntity *>(static_cast<void *>(player));
    ASSERT_EQ(static_cast<void *>(edict->GetUnknown()), static_cast<void *>(entity));

    EXPECT_EQ(entity->GetModelIndex(), engine.models["models/sim/probe.mdl"]);
    EXPECT_STREQ(STRING(entity->GetModelName()), "models/sim/probe.mdl");
    // SetModel and the spawn may have marked the edict as changed already. Clearing both flags
    // makes sure that the bit tested below was set by SetModelIndex.
    edict->m_fStateFlags &= ~(FL_EDICT_CHANGED | FL_FULL_EDICT_CHANGED);
    entity->SetModelIndex(7);
    EXPECT_EQ(Field<int>(player, SendOffset("CBaseEntity", "m_nModelIndex")), 7);
    EXPECT_EQ(entity->GetModelIndex(), 7);
    EXPECT_NE(edict->m_fStateFlags & FL_EDICT_CHANGED, 0) << "the new index is sent";
}

TEST_P(EntitySlotsTest, CounterStrikePlayersCarryTheirOwnOperations) {
    if (GameId() != 1) GTEST_SKIP() << "these slots exist in Counter-Strike: Source only";
    edict_t *edict = PutPlayer("Alice");
    CBaseEntity *player = EntityOf(edict);

    Slot<void(float, bool, float, bool)>::Call(player, SlotOf(slots::Ignite), 5.0f, false, 1.0f, false);
    EXPECT_EQ(Field<int>(player, MapOffset(player, "CBaseAnimating", "m_bOnFire")), 1);
    Slot<void(bool)>::Call(player, SlotOf(slots::SetPlayerUnderWater), true);
    EXPECT_EQ(Field<int>(player, MapOffset(player, "CCSPlayer", "m_bUnderWater")), 1);
    // Null is a proper answer here: the slot exists and returns without giving a weapon, where an
    // unfilled slot would end the process.
    EXPECT_EQ((Slot<CBaseEntity *(const char *, int)>::Call(player, SlotOf(slots::GiveNamedItem), "weapon_ak47", 0)),
              nullptr);
    Slot<void()>::Call(player, SlotOf(slots::Event_Dying));
    EXPECT_TRUE(playerInfo->GetPlayerInfo(edict)->IsDead());
}

// Each fatal call runs in the death test's child process, so the player stays usable for the next
// one. The expected message carries both the slot number and the class, which shows that the
// intended entry was reached.
TEST_P(EntitySlotsDeathTest, SlotsWithoutAnOperationTrapWithTheirNumber) {
    CBaseEntity *player = EntityOf(PutPlayer("Alice"));
    ASSERT_NE(player, nullptr);
    const std::string cls = GetParam().playerClass;

    // The first entry past IServerEntity's.
#if defined(_WIN32)
    const int firstOwn = 9;
#else
    // One higher than on Windows, because the Linux table has two destructor entries where Windows
    // has one.
    const int firstOwn = 10;
#endif
    EXPECT_DEATH(Slot<void()>::Call(player, firstOwn), "entity virtual slot " + std::to_string(firstOwn) + " called on " + cls);
    // The other game's Teleport.
    int foreign = (GameId() == 1 ? slots::Teleport.others : slots::Teleport.cstrike) + kPlatformExtra;
    // Slot numbers differ between the games, so the number that is Teleport in one must trap in
    // the other instead of running some unrelated operation.
    Vector origin;
    EXPECT_DEATH(Slot<TeleportFn>::Call(player, foreign, &origin, nullptr, nullptr),
                 "entity virtual slot " + std::to_string(foreign) + " called on " + cls);
    // Event_Dying is an operation of the cstrike player alone, so in the other games its number
    // has to trap as well.
    if (GameId() != 1) {
        int dying = slots::Event_Dying.cstrike + kPlatformExtra;
        EXPECT_DEATH(Slot<void()>::Call(player, dying),
                     "entity virtual slot " + std::to_string(dying) + " called on " + cls);
    }
}

TEST_P(EntitySlotsDeathTest, RemovedEntitiesTrapOnEverySlot) {
    edict_t *edict = PutPlayer("Alice");
    ASSERT_TRUE(sim->KillPlayer(edict, CTakeDamageInfo()));
    // The ragdoll is found through the dead player's handle while it still exists. Its raw pointer
    // is then kept past the removal, like a caller holding a stale entity.
    CBaseHandle handle = Field<CBaseHandle>(EntityOf(edict), SendOffset(GetParam().playerClass, "m_hRagdoll"));
    CBaseEntity *ragdoll = sim->EntityOfEdict(engine.PEntityOfEntIndex(handle.GetEntryIndex()));
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_TRUE(sim->RespawnPlayer(edict));  // takes the ragdoll away

    // The stale pointer can still be asked about: it maps to no edict, while a virtual call on it
    // traps. This needs the removed entity's memory to stay readable, with a table whose entries
    // report the removal.
    EXPECT_EQ(ents->BaseEntityToEdict(ragdoll), nullptr);
    EXPECT_DEATH(Slot<void()>::Call(ragdoll, SlotOf(slots::Spawn)), "called on removed ");
    // GetBaseEntity: the last of IServerUnknown's entries, one lower on Windows (one
    // destructor slot there, two on Linux).
#if defined(_WIN32)
    const std::string getBaseEntitySlot = "5";
#else
    const std::string getBaseEntitySlot = "6";
#endif
    // This call goes through the C++ interface instead of a slot number, to show that the entries
    // inherited from IServerUnknown trap too.
    EXPECT_DEATH(static_cast<IServerUnknown *>(static_cast<void *>(ragdoll))->GetBaseEntity(),
                 "entity virtual slot " + getBaseEntitySlot + " called on removed ");
}

// GoogleTest treats the alias as a suite of its own, so each name needs its own instantiation;
// without the second, the death tests would not run for any game.
INSTANTIATE_TEST_SUITE_P(Games, EntitySlotsTest, ::testing::ValuesIn(kGames));
INSTANTIATE_TEST_SUITE_P(Games, EntitySlotsDeathTest, ::testing::ValuesIn(kGames));

}  // namespace
}  // namespace gametest
