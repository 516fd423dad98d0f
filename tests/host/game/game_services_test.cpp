// The image's interfaces: its factory, the user-message table, player information, edicts and
// entities, and how entities come and go with clients and levels.
#include <algorithm>
#include <string>

#include "game/takedamageinfo.h"
#include "game_fixture.h"

namespace gametest {
namespace {

// Adds nothing to the base class; it only gives these tests a suite of their own, which is run
// once for each game in kGames.
class GameServicesTest : public GameImageTest {};

TEST_P(GameServicesTest, FactoryAnswersItsInterfacesAndNothingElse) {
    CreateInterfaceFn factory = image->Factory();
    for (const char *name : {"ServerGameDLL003", "ServerGameClients003", "IEffects001", "PlayerInfoManager002",
                             "ServerGameEnts001", "SimGame001"}) {
        // Starting at -1 proves that the factory writes the code itself, since neither IFACE_OK
        // nor IFACE_FAILED can be left over from an earlier name.
        int code = -1;
        EXPECT_NE(factory(name, &code), nullptr) << name;
        EXPECT_EQ(code, IFACE_OK) << name;
    }
    // The refused names are a wrong version of a real interface, one that belongs to the engine,
    // an empty name and a null one; the last must be turned down without being read.
    for (const char *name : {"ServerGameDLL004", "VEngineServer021", "", static_cast<const char *>(nullptr)}) {
        int code = -1;
        EXPECT_EQ(factory(name, &code), nullptr);
        EXPECT_EQ(code, IFACE_FAILED);
    }
    // The result code is optional, so a null pointer for it must not be written through.
    EXPECT_EQ(factory("nothing", nullptr), nullptr);
    EXPECT_EQ(sim->GameId(), GameId());
}

TEST_P(GameServicesTest, UserMessagesAreTheGamesTable) {
    struct Expected {
        const char *name;
        // SayText sits at 3 in each game, while the indexes of the two menu messages come from the
        // game's entry in kGames.
        int index;
    } expected[] = {{"SayText", 3}, {"ShowMenu", GetParam().showMenu}, {"VGUIMenu", GetParam().vguiMenu}};
    for (const Expected &message : expected) {
        char name[32];
        int size = 0;
        ASSERT_TRUE(dll->GetUserMessageInfo(message.index, name, sizeof(name), size)) << message.name;
        EXPECT_STREQ(name, message.name);
    }
    char name[32];
    int size = 0;
    ASSERT_TRUE(dll->GetUserMessageInfo(4, name, sizeof(name), size));
    // The games already differ at index 4: game 2 has TextMsg there and the others SayText2, so
    // one shared table would fail here.
    EXPECT_STREQ(name, GameId() == 2 ? "TextMsg" : "SayText2");

    // Counts the table by asking until the first refusal, which works only if the indexes run from
    // 0 without a gap. A gap before VGUIMenu would stop the count too early and fail the next
    // check.
    int count = 0;
    while (dll->GetUserMessageInfo(count, name, sizeof(name), size)) ++count;
    EXPECT_GT(count, GetParam().vguiMenu);
    EXPECT_FALSE(dll->GetUserMessageInfo(-1, name, sizeof(name), size));

    // Four bytes hold three characters and the terminator, so VGUIMenu is cut to VGU. The call
    // must still succeed and must end the string within the buffer.
    char tiny[4];
    ASSERT_TRUE(dll->GetUserMessageInfo(GetParam().vguiMenu, tiny, sizeof(tiny), size));
    EXPECT_STREQ(tiny, "VGU");
}

TEST_P(GameServicesTest, PlayerInfoComesFromTheEngineAndTheEntity) {
    edict_t *human = PutPlayer("Alice", "STEAM_0:1:42");
    edict_t *bot = PutPlayer("Bot01", "BOT");
    IPlayerInfo *info = playerInfo->GetPlayerInfo(human);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetName(), "Alice");
    EXPECT_EQ(info->GetUserID(), engine.GetPlayerUserId(human));
    EXPECT_STREQ(info->GetNetworkIDString(), "STEAM_0:1:42");
    EXPECT_TRUE(info->IsConnected());
    EXPECT_FALSE(info->IsFakeClient());
    EXPECT_EQ(info->GetHealth(), 100);
    EXPECT_TRUE(playerInfo->GetPlayerInfo(bot)->IsFakeClient());
    EXPECT_NE(playerInfo->GetPlayerInfo(bot)->GetUserID(), info->GetUserID());

    EXPECT_EQ(playerInfo->GetPlayerInfo(engine.PEntityOfEntIndex(0)), nullptr) << "the world is no player";
    EXPECT_EQ(playerInfo->GetPlayerInfo(engine.PEntityOfEntIndex(40)), nullptr) << "a free edict";
    EXPECT_EQ(playerInfo->GetPlayerInfo(nullptr), nullptr);
    // Compares addresses: the image has to hand back the engine's own globals and not a copy,
    // which would go stale as the engine changes them.
    EXPECT_EQ(playerInfo->GetGlobalVars(), &engine.globals);

    ICollideable *box = human->GetCollideable();
    ASSERT_NE(box, nullptr);
    // The difference of the corners gives the size of the box alone, 32 by 32 by 72, wherever the
    // origin lies within it.
    EXPECT_EQ(box->OBBMaxs() - box->OBBMins(), Vector(32, 32, 72));
    EXPECT_EQ(box->GetSolid(), SOLID_BBOX);
    EXPECT_STREQ(human->GetClassName(), "player");
    EXPECT_STREQ(human->GetNetworkable()->GetServerClass()->GetName(), GetParam().playerClass);
}

TEST_P(GameServicesTest, WorldIsEdictZeroWithABrushModel) {
    edict_t *world = engine.PEntityOfEntIndex(0);
    ASSERT_FALSE(world->IsFree());
    EXPECT_STREQ(sim->EntityClassName(world), "worldspawn");
    EXPECT_EQ(world->GetCollideable()->GetSolid(), SOLID_BSP);
    CBaseEntity *entity = EntityOf(world);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(Field<int>(entity, SendOffset("CBaseEntity", "m_nModelIndex")), engine.models["maps/sim_test.bsp"]);
    // MapOffset gives -1 for an absent field, and offset 0 is where the entity's table pointer
    // sits, so only a positive offset can be a real field.
    EXPECT_GT(MapOffset(entity, "CBaseEntity", "m_takedamage"), 0);
    EXPECT_NE(world->m_fStateFlags & FL_EDICT_FULL, 0);
}

TEST_P(GameServicesTest, EntitiesAndEdictsLeadToEachOtherWhileTheEntityLives) {
    edict_t *edict = PutPlayer("Alice");
    CBaseEntity *player = ents->EdictToBaseEntity(edict);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(ents->BaseEntityToEdict(player), edict);
    // Both sides are cast to void so that the raw addresses are compared. They must be equal
    // because callers may take the one pointer for the other without any adjustment.
    EXPECT_EQ(static_cast<void *>(edict->GetUnknown()), static_cast<void *>(player));
    EXPECT_EQ(sim->EntityOfEdict(edict), player);

    Disconnect(edict);
    EXPECT_EQ(ents->EdictToBaseEntity(edict), nullptr);
    // From the disconnect on, player is a stale pointer. It is passed only as a value to look up,
    // and the test never reads through it.
    EXPECT_EQ(ents->BaseEntityToEdict(player), nullptr) << "a removed entity has no edict";
    EXPECT_EQ(sim->EntityClassName(edict), nullptr);
}

TEST_P(GameServicesTest, ReusedEdictsCarryANewSerialNumber) {
    edict_t *edict = PutPlayer("Alice");
    int ragdollOffset = SendOffset(GetParam().playerClass, "m_hRagdoll");
    // Taken while the first player entity lives, because the disconnect further down removes the
    // entity that holds this handle.
    CBaseHandle firstPlayer = edict->GetUnknown()->GetRefEHandle();

    ASSERT_TRUE(sim->KillPlayer(edict, CTakeDamageInfo()));
    CBaseHandle firstRagdoll = Field<CBaseHandle>(EntityOf(edict), ragdollOffset);
    ASSERT_TRUE(sim->RespawnPlayer(edict));
    // Respawning removes the ragdoll and clears the player's handle to it. The copy in
    // firstRagdoll still names the old slot, which is how the test can see that its edict was
    // freed.
    EXPECT_TRUE(engine.PEntityOfEntIndex(firstRagdoll.GetEntryIndex())->IsFree());
    EXPECT_FALSE(Field<CBaseHandle>(EntityOf(edict), ragdollOffset).IsValid());
    ASSERT_TRUE(sim->KillPlayer(edict, CTakeDamageInfo()));
    CBaseHandle secondRagdoll = Field<CBaseHandle>(EntityOf(edict), ragdollOffset);
    // The second ragdoll lands in the slot the first one left, so the index repeats and only the
    // serial number, one higher, tells the two apart. A handle kept from the first death therefore
    // can't match the second ragdoll.
    EXPECT_EQ(secondRagdoll.GetEntryIndex(), firstRagdoll.GetEntryIndex());
    EXPECT_EQ(secondRagdoll.GetSerialNumber(), firstRagdoll.GetSerialNumber() + 1);

    Disconnect(edict);
    edict_t *again = PutPlayer("Bob");
    // The serial numbers below can be compared only if Bob gets the very edict Alice had, so the
    // test stops here if he doesn't.
    ASSERT_EQ(again, edict);
    CBaseHandle secondPlayer = again->GetUnknown()->GetRefEHandle();
    EXPECT_EQ(secondPlayer.GetEntryIndex(), firstPlayer.GetEntryIndex());
    EXPECT_EQ(secondPlayer.GetSerialNumber(), firstPlayer.GetSerialNumber() + 1);
}

TEST_P(GameServicesTest, PuttingAClientInAgainReplacesHisPlayerEntityAtTheFrameEnd) {
    edict_t *edict = PutPlayer("Alice");
    CBaseEntity *first = EntityOf(edict);
    int index = engine.IndexOfEdict(edict);
    // Counts how often the observer was told of a removal at this index. It captures by reference
    // and counts afresh on each call, giving 0 after the second put-in, 1 after the first frame
    // and 2 after the next replacement.
    auto removals = [&] { return std::count(engine.observer.removed.begin(), engine.observer.removed.end(), index); };

    // There is no disconnect in between, so two player entities exist at once. The edict leads to
    // the new one at once, while both entities lead back to the same edict until GameFrame removes
    // the old one.
    clients->ClientPutInServer(edict, "Alice");
    CBaseEntity *second = EntityOf(edict);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(ents->BaseEntityToEdict(first), edict) << "the old entity lives on until the frame ends";
    EXPECT_EQ(removals(), 0);
    dll->GameFrame(true);
    EXPECT_EQ(ents->BaseEntityToEdict(first), nullptr);
    EXPECT_EQ(EntityOf(edict), second);
    EXPECT_EQ(removals(), 1);

    // The switch: one put-in leaves the edict without an entity, the next makes one again.
    sim->SetSkipNextPlayerEntity(true);
    clients->ClientPutInServer(edict, "Alice");
    // Skipping the new entity still unhooks the old one from the edict straight away; its removal
    // again waits for the frame. The edict itself stays in use, because the client is still
    // connected.
    EXPECT_EQ(EntityOf(edict), nullptr);
    EXPECT_FALSE(edict->IsFree());
    dll->GameFrame(true);
    EXPECT_EQ(ents->BaseEntityToEdict(second), nullptr);
    EXPECT_EQ(removals(), 2);
    // The switch must have been used up by the put-in before, so this one makes an entity without
    // anybody resetting it.
    clients->ClientPutInServer(edict, "Alice");
    EXPECT_NE(EntityOf(edict), nullptr);
}

TEST_P(GameServicesTest, LevelShutdownRemovesEveryEntity) {
    edict_t *alice = PutPlayer("Alice");
    PutPlayer("Bob");
    ASSERT_TRUE(sim->KillPlayer(alice, CTakeDamageInfo()));
    // A copy, so that it can be sorted for the comparison without disturbing the observer's own
    // record.
    std::vector<int> created = engine.observer.created;
    // Killing Alice adds a ragdoll but leaves her player entity in place, so the count is 1 + 2 +
    // 1 = 4.
    ASSERT_EQ(created.size(), 4u) << "world, two players, a ragdoll";

    dll->LevelShutdown();
    std::vector<int> removed = engine.observer.removed;
    // Both lists are sorted because the order of removal is not part of the rule: each index
    // created must be removed just as often, in whatever order.
    std::sort(created.begin(), created.end());
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, created);
    EXPECT_TRUE(engine.PEntityOfEntIndex(0)->IsFree());
    EXPECT_EQ(alice->GetUnknown(), nullptr);
    EXPECT_FALSE(alice->IsFree()) << "a client's edict stays with the engine";
}

TEST_P(GameServicesTest, APlayerHeldDisconnectedKeepsAllButHisConnection) {
    edict_t *edict = PutPlayer("Alice", "STEAM_0:1:42");
    // Afterwards the player can still be found and has his IDs and class name, yet reports no
    // connection. Finding an IPlayerInfo is thus no proof that IsConnected holds.
    ASSERT_TRUE(sim->HoldPlayerDisconnected(edict));
    IPlayerInfo *info = playerInfo->GetPlayerInfo(edict);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->IsConnected());
    // The engine answers -1 for a client it doesn't know, so any other value shows that he is
    // still known to it.
    EXPECT_NE(info->GetUserID(), -1);
    EXPECT_STREQ(info->GetNetworkIDString(), "STEAM_0:1:42");
    EXPECT_STREQ(sim->EntityClassName(edict), "player");
    EXPECT_FALSE(sim->HoldPlayerDisconnected(engine.PEntityOfEntIndex(0))) << "the world is no player";

    Disconnect(edict);
    // The edict is the same but the player entity is new, which shows that the held state goes
    // with the entity and doesn't leak to the next client.
    edict_t *again = PutPlayer("Bob");
    ASSERT_EQ(again, edict);
    EXPECT_TRUE(playerInfo->GetPlayerInfo(again)->IsConnected()) << "a new player entity is connected";
}

TEST_P(GameServicesTest, AnEntitylessObjectHoldsItsEdictUntilTheLevelEnds) {
    // A negative index leaves the choice of edict to the callee; the result must be above 0, since
    // 0 is the world's.
    int index = sim->CreateEntitylessObject(-1);
    ASSERT_GT(index, 0);
    edict_t *edict = engine.PEntityOfEntIndex(index);
    ASSERT_NE(edict, nullptr);
    EXPECT_FALSE(edict->IsFree());
    ASSERT_NE(edict->GetUnknown(), nullptr);
    // The edict has an unknown object, but that object has no entity behind it. Code that stops at
    // a non-null GetUnknown and doesn't check GetBaseEntity as well would go wrong on such an
    // edict.
    EXPECT_EQ(edict->GetUnknown()->GetBaseEntity(), nullptr);
    EXPECT_EQ(ents->EdictToBaseEntity(edict), nullptr);
    EXPECT_EQ(sim->EntityClassName(edict), nullptr);
    EXPECT_EQ(playerInfo->GetPlayerInfo(edict), nullptr);
    EXPECT_EQ(sim->CreateEntitylessObject(index), -1) << "the edict is taken";
    EXPECT_EQ(sim->CreateEntitylessObject(0), -1) << "the world's edict is taken";

    // No entity exists whose removal could free this edict, so the shutdown has to release it as
    // well.
    dll->LevelShutdown();
    EXPECT_TRUE(edict->IsFree());
}

INSTANTIATE_TEST_SUITE_P(Games, GameServicesTest, ::testing::ValuesIn(kGames));

}  // namespace
}  // namespace gametest
