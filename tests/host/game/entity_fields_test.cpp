// The offsets the send tables and data maps publish are where the game keeps those fields.
#include <set>
#include <string>

#include "game/takedamageinfo.h"
#include "game_fixture.h"

namespace gametest {
namespace {

class EntityFieldsTest : public GameImageTest {};

constexpr int kContentsDebris = 0x4000000;

TEST_P(EntityFieldsTest, PublishedOffsetsAreWhereTheGameKeepsTheFields) {
    edict_t *edict = PutPlayer("Alice");
    CBaseEntity *player = EntityOf(edict);
    IPlayerInfo *info = playerInfo->GetPlayerInfo(edict);

    int health = SendOffset("CBasePlayer", "m_iHealth");
    ASSERT_GT(health, 0);
    EXPECT_EQ(Field<int>(player, health), 100);
    SetField<int>(player, health, 37);
    EXPECT_EQ(info->GetHealth(), 37);

    int team = SendOffset("CBaseEntity", "m_iTeamNum");
    ASSERT_GT(team, 0);
    Slot<void(int)>::Call(player, SlotOf(slots::ChangeTeam), 1);
    EXPECT_EQ(Field<int>(player, team), 1);

    // The collision group and the render mode sit where this game build puts them; the send
    // table and the data map say where, alike.
    int collisionGroupAt = SendOffset("CBaseEntity", "m_CollisionGroup");
    int renderModeAt = SendOffset("CBaseEntity", "m_nRenderMode");
    ASSERT_GT(collisionGroupAt, 0);
    ASSERT_GT(renderModeAt, 0);
    EXPECT_EQ(MapOffset(player, "CBaseEntity", "m_nRenderMode"), renderModeAt);
    auto shouldCollide = [&](int mask) {
        return Slot<bool(int, int)>::Call(player, SlotOf(slots::ShouldCollide), COLLISION_GROUP_NONE, mask);
    };
    SetField<int>(player, collisionGroupAt, COLLISION_GROUP_DEBRIS);
    EXPECT_FALSE(shouldCollide(MASK_SOLID));
    EXPECT_TRUE(shouldCollide(MASK_SOLID | kContentsDebris));
    SetField<int>(player, collisionGroupAt, COLLISION_GROUP_PLAYER);
    EXPECT_TRUE(shouldCollide(MASK_SOLID));
    Slot<bool(const char *, const char *)>::Call(player, SlotOf(slots::KeyValue), "rendermode", "2");
    EXPECT_EQ(Field<unsigned char>(player, renderModeAt), kRenderTransTexture);

    // The base entity's map holds what its send table holds, at the same offsets, and two
    // fields the send table does not publish.
    for (const char *field : {"m_nModelIndex", "m_CollisionGroup", "m_hOwnerEntity"})
        EXPECT_EQ(MapOffset(player, "CBaseEntity", field), SendOffset("CBaseEntity", field)) << field;
    for (const char *field : {"m_MoveType", "m_takedamage"})
        EXPECT_EQ(SendOffset("CBaseEntity", field), -1) << field;
    EXPECT_EQ(Field<int>(player, MapOffset(player, "CBaseEntity", "m_MoveType")), MOVETYPE_WALK);
    int takeDamage = MapOffset(player, "CBaseEntity", "m_takedamage");
    EXPECT_EQ(Field<int>(player, takeDamage), 2);

    ASSERT_TRUE(sim->KillPlayer(edict, CTakeDamageInfo()));
    EXPECT_EQ(Field<int>(player, health), 0);
    EXPECT_EQ(Field<int>(player, takeDamage), 0);
}

TEST_P(EntityFieldsTest, RagdollHandleDesignatesTheRagdollOfTheDeadPlayer) {
    edict_t *edict = PutPlayer("Alice");
    CBaseEntity *player = EntityOf(edict);
    int ragdollOffset = SendOffset(GetParam().playerClass, "m_hRagdoll");
    ASSERT_GT(ragdollOffset, 0);
    EXPECT_FALSE(Field<CBaseHandle>(player, ragdollOffset).IsValid());

    ASSERT_TRUE(sim->KillPlayer(edict, CTakeDamageInfo()));
    CBaseHandle handle = Field<CBaseHandle>(player, ragdollOffset);
    ASSERT_TRUE(handle.IsValid());
    edict_t *ragdollEdict = engine.PEntityOfEntIndex(handle.GetEntryIndex());
    ASSERT_NE(ragdollEdict, nullptr);
    EXPECT_FALSE(ragdollEdict->IsFree());
    // The edict holds the low 10 bits of the handle's serial number; the handle's serial
    // numbers start above them, as on a real server.
    EXPECT_EQ(ragdollEdict->m_NetworkSerialNumber, handle.GetSerialNumber() & NETWORKED_EHANDLE_SERIAL_MASK);
    EXPECT_GT(handle.GetSerialNumber(), NETWORKED_EHANDLE_SERIAL_MASK);
    EXPECT_STREQ(sim->EntityClassName(ragdollEdict), GetParam().ragdollClassName);
    EXPECT_FALSE(sim->KillPlayer(edict, CTakeDamageInfo())) << "a dead player cannot die again";
}

TEST_P(EntityFieldsTest, NestedTablesKeepTheirPropertiesOutOfTheTopLevel) {
    // The base player's own table nests what only the player himself receives.
    EXPECT_EQ(SendOffset("CBasePlayer", "m_nTickBase"), -1);
    bool nested = false;
    for (ServerClass *cls = dll->GetAllServerClasses(); cls; cls = cls->m_pNext) {
        if (std::string(cls->GetName()) != "CBasePlayer") continue;
        for (int i = 0; i < cls->m_pTable->GetNumProps(); ++i) {
            SendTable *inner = cls->m_pTable->GetProp(i)->GetDataTable();
            for (int j = 0; inner && j < inner->GetNumProps(); ++j)
                nested = nested || std::string(inner->GetProp(j)->GetName()) == "m_nTickBase";
        }
    }
    EXPECT_TRUE(nested);
    // The game's player class holds its base class as a nested table, not its properties.
    EXPECT_EQ(SendOffset(GetParam().playerClass, "m_iHealth"), -1);

    std::set<std::string> names;
    for (ServerClass *cls = dll->GetAllServerClasses(); cls; cls = cls->m_pNext) names.insert(cls->GetName());
    for (const char *required : {"CBaseEntity", "CBasePlayer", "CPhysicsPropMultiplayer", "CRagdollProp", "CWorld"})
        EXPECT_EQ(names.count(required), 1u) << required;
    EXPECT_EQ(names.count(GetParam().playerClass), 1u);
    EXPECT_EQ(names.count("CPlantedC4"), GameId() == 1 ? 1u : 0u);
    EXPECT_GT(SendOffset("CPhysicsPropMultiplayer", "m_iPhysicsMode"), 0);
    EXPECT_GT(SendOffset("CPhysicsPropMultiplayer", "m_fMass"), 0);
}

INSTANTIATE_TEST_SUITE_P(Games, EntityFieldsTest, ::testing::ValuesIn(kGames));

}  // namespace
}  // namespace gametest
