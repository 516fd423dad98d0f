/*
 * Loads one game's image for each test, fetches its interfaces by version name and starts it on
 * the fake engine with a level running. Tests then add players through the same calls a server
 * makes, and look up field offsets in the tables the game publishes. TearDown undoes this in
 * reverse and unloads the image last, since the interfaces point into it.
 */
#include "game_fixture.h"

#include <strings.h>

namespace gametest {

// The first four values are the image's directory, the game id, the player's class and the class
// name of its ragdoll entity.
const GameCase kGames[3] = {
    {"cstrike", 1, "CCSPlayer", "cs_ragdoll", 10, 13},
    {"dod", 2, "CDODPlayer", "dod_ragdoll", 8, 11},
    {"hl2mp", 3, "CHL2MP_Player", "hl2mp_ragdoll", 10, 13},
};

void GameImageTest::SetUp() {
    image = std::make_unique<ImageLibrary>(ImageLibrary::PathOf(GetParam().dir, "full"));
    ASSERT_TRUE(image->Loaded()) << image->Error();
    CreateInterfaceFn factory = image->Factory();
    ASSERT_NE(factory, nullptr);
    dll = static_cast<IServerGameDLL *>(factory(INTERFACEVERSION_SERVERGAMEDLL, nullptr));
    clients = static_cast<IServerGameClients *>(factory(INTERFACEVERSION_SERVERGAMECLIENTS, nullptr));
    ents = static_cast<IServerGameEnts *>(factory(INTERFACEVERSION_SERVERGAMEENTS, nullptr));
    playerInfo = static_cast<IPlayerInfoManager *>(factory(INTERFACEVERSION_PLAYERINFOMANAGER, nullptr));
    sim = static_cast<ISimGame *>(factory(SIMGAME_INTERFACE_VERSION, nullptr));
    // Stops before DLLInit if an interface is missing; the calls below would otherwise go through
    // a null pointer.
    ASSERT_TRUE(dll && clients && ents && playerInfo && sim);
    ASSERT_TRUE(dll->DLLInit(&FakeEngine::Factory, nullptr, nullptr, &engine.globals));
    ASSERT_TRUE(dll->LevelInit("sim_test", "", nullptr, nullptr, false, false));
    sim->ClearTraceAttacks();
}

void GameImageTest::TearDown() {
    // SetUp may have stopped before dll was fetched, and TearDown runs even then.
    if (dll) {
        dll->LevelShutdown();
        dll->DLLShutdown();
    }
    image.reset();
}

// Null when no player slot is free. The engine's record comes first, because the game is handed
// the edict it creates.
edict_t *GameImageTest::PutPlayer(const char *name, const char *networkId) {
    edict_t *edict = engine.AddClient(networkId);
    if (!edict) return nullptr;
    char reject[64] = "";
    clients->ClientConnect(edict, name, "127.0.0.1:27005", reject, sizeof(reject));
    clients->ClientPutInServer(edict, name);
    clients->ClientActive(edict, false);
    return edict;
}

void GameImageTest::Disconnect(edict_t *edict) {
    clients->ClientDisconnect(edict);
    // The entity must be freed while its edict is still intact; DropClient wipes the edict.
    sim->FreeContainingEntity(edict);
    engine.DropClient(edict);
}

// Searches only the class's own top-level properties, not nested tables, and gives -1 when either
// name is unknown.
int GameImageTest::SendOffset(const char *serverClass, const char *prop) {
    for (ServerClass *cls = dll->GetAllServerClasses(); cls; cls = cls->m_pNext) {
        if (strcasecmp(cls->GetName(), serverClass) != 0) continue;
        SendTable *table = cls->m_pTable;
        for (int i = 0; i < table->GetNumProps(); ++i)
            if (strcasecmp(table->GetProp(i)->GetName(), prop) == 0) return table->GetProp(i)->GetOffset();
        return -1;
    }
    return -1;
}

int GameImageTest::MapOffset(CBaseEntity *entity, const char *mapClass, const char *field) {
    auto *map = Slot<datamap_t *()>::Call(entity, SlotOf(slots::GetDataDescMap));
    // Starts at the entity's most derived map and climbs to the named class; fields of its bases
    // are not searched.
    for (; map; map = map->baseMap) {
        if (strcasecmp(map->dataClassName, mapClass) != 0) continue;
        for (int i = 0; i < map->dataNumFields; ++i)
            if (strcasecmp(map->dataDesc[i].fieldName, field) == 0) return map->dataDesc[i].fieldOffset[TD_OFFSET_NORMAL];
        return -1;
    }
    return -1;
}

}  // namespace gametest
