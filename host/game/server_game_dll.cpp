// IServerGameDLL: start-up with the engine's interfaces, levels, the networked classes and the
// user-message table.
#include <cstring>
#include <string>

#include "base_entity.h"
#include "engine_links.h"
#include "entity_class.h"
#include "entity_registry.h"
#include "entityless_objects.h"
#include "game_identity.h"
#include "image_interfaces.h"
#include "prop_physics.h"
#include "public/eiface.h"
#include "public/engine/IEngineTrace.h"
#include "public/icvar.h"
#include "public/igameevents.h"
#include "server_classes.h"
#include "sim_interfaces.h"
#include "slot_call.h"
#include "unused_slot.h"
#include "user_messages.h"

namespace simhost {
namespace {

// The cast is unchecked, so T must be the very interface that the name stands for. A factory
// without that interface gives null, and the null is passed on; the return code is not asked for.
template <class T>
T *Ask(CreateInterfaceFn factory, const char *name) {
    return static_cast<T *>(factory(name, nullptr));
}

// DLLInit fills the shared engine links, which the level and frame calls then read, and
// DLLShutdown empties them again. Each level's objects live from LevelInit to LevelShutdown.
class GameServerDll final : public IServerGameDLL {
public:
    bool DLLInit(CreateInterfaceFn engineFactory, CreateInterfaceFn physicsFactory,
                 CreateInterfaceFn fileSystemFactory, CGlobalVars *pGlobals) override {
        if (!engineFactory) return false;
        EngineLinks &links = Links();
        links.engine = Ask<IVEngineServer>(engineFactory, INTERFACEVERSION_VENGINESERVER);
        links.gameEvents = Ask<IGameEventManager2>(engineFactory, INTERFACEVERSION_GAMEEVENTSMANAGER2);
        links.cvar = Ask<ICvarV02>(engineFactory, VENGINE_CVAR_INTERFACE_VERSION);
        links.observer = Ask<ISimObserver>(engineFactory, SIMOBSERVER_INTERFACE_VERSION);
        links.globals = pGlobals;
        links.trace = Ask<IEngineTrace>(engineFactory, INTERFACEVERSION_ENGINETRACE_SERVER);
        // Build the entity tables now, before any entity or hook needs them.
        WorldClass();
        // Only the engine interface is required. The others may be null, so code that uses them
        // has to check, as StepPhysicsProps does for the trace interface and GameFrame for the
        // globals.
        return links.engine != nullptr;
    }

    void DLLShutdown() override {
        EntityRegistry::Instance().RemoveAll();
        EntitylessObjects::Instance().RemoveAll();
        EntityRegistry::Instance().ReleaseRemoved();
        // Reset last, so the links are still in place while entities are removed and released.
        Links() = EngineLinks();
    }

    // Needs a successful DLLInit first. Only the map name is used; the entity text, the old level
    // and the flags are ignored, so the world is the one entity created directly here.
    bool LevelInit(const char *pMapName, const char *pMapEntities, const char *pOldLevel, const char *pLandmarkName,
                   bool loadGame, bool background) override {
        IVEngineServer *engine = Links().engine;
        if (!engine) return false;
        // Whatever a previous level left behind goes first.
        EntityRegistry::Instance().RemoveAll();
        EntitylessObjects::Instance().RemoveAll();
        engine->PrecacheModel(kNames.playerModel, true);

        // The world goes on edict 0, the index Source keeps for it.
        CBaseEntity *world = EntityRegistry::Instance().CreateOn(WorldClass(), engine->CreateEdict(0), "worldspawn");
        if (!world) return false;
        // A map named "test" gives "maps/test.bsp". The key is stored before Spawn, so that Spawn
        // can already read it; a null or empty name leaves it unset.
        if (pMapName && *pMapName) world->StoreKeyValue("model", (std::string("maps/") + pMapName + ".bsp").c_str());
        CallSlot<EntityOp::Spawn>(world);
        return true;
    }

    void ServerActivate(edict_t *pEdictList, int edictCount, int clientMax) override {}

    // Props move, then the frame ends with the removals the game deferred during it.
    void GameFrame(bool simulating) override {
        // The step is the fixed tick length. When the game is not simulating, props stay where
        // they are, but deferred removals below still happen.
        if (simulating && Links().globals) StepPhysicsProps(Links().globals->interval_per_tick);
        EntityRegistry::Instance().RemoveDeferred();
    }

    // The macro supplies the function body, which is why neither braces nor a semicolon follow.
    void PreClientUpdate(bool simulating) override SIM_UNUSED_SLOT(IServerGameDLL, PreClientUpdate)

    void LevelShutdown() override {
        // Clears the same two stores as LevelInit does, so the next level starts empty whether or
        // not this call came in between.
        EntityRegistry::Instance().RemoveAll();
        EntitylessObjects::Instance().RemoveAll();
    }

    void GameShutdown() override SIM_UNUSED_SLOT(IServerGameDLL, GameShutdown)

    float GetTickInterval() const override SIM_UNUSED_SLOT(IServerGameDLL, GetTickInterval)

    ServerClass *GetAllServerClasses() override { return AllServerClasses(); }

    const char *GetGameDescription() override { return kNames.description; }

    // False means that there is no message at this index, and name and size are then left
    // untouched. The name buffer may be null when only the size is wanted.
    bool GetUserMessageInfo(int msg_type, char *name, int maxnamelength, int &size) override {
        const UserMessageInfo *info = UserMessageAt(msg_type);
        if (!info) return false;
        if (name && maxnamelength > 0) {
            // strncpy adds no terminator when the name fills the space, so the last byte is set by
            // hand. With a buffer of 8, at most 7 characters are copied and byte 7 becomes 0; a
            // longer name is cut.
            std::strncpy(name, info->name, static_cast<size_t>(maxnamelength) - 1);
            name[maxnamelength - 1] = 0;
        }
        size = info->size;
        return true;
    }

    // Saved games, string tables and the later versions' additions: nothing here uses them.
    bool GameInit() override SIM_UNUSED_SLOT(IServerGameDLL, GameInit)
    void CreateNetworkStringTables() override SIM_UNUSED_SLOT(IServerGameDLL, CreateNetworkStringTables)
    CSaveRestoreData *SaveInit(int) override SIM_UNUSED_SLOT(IServerGameDLL, SaveInit)
    void SaveWriteFields(CSaveRestoreData *, const char *, void *, datamap_t *, typedescription_t *, int) override
        SIM_UNUSED_SLOT(IServerGameDLL, SaveWriteFields)
    void SaveReadFields(CSaveRestoreData *, const char *, void *, datamap_t *, typedescription_t *, int) override
        SIM_UNUSED_SLOT(IServerGameDLL, SaveReadFields)
    void SaveGlobalState(CSaveRestoreData *) override SIM_UNUSED_SLOT(IServerGameDLL, SaveGlobalState)
    void RestoreGlobalState(CSaveRestoreData *) override SIM_UNUSED_SLOT(IServerGameDLL, RestoreGlobalState)
    void PreSave(CSaveRestoreData *) override SIM_UNUSED_SLOT(IServerGameDLL, PreSave)
    void Save(CSaveRestoreData *) override SIM_UNUSED_SLOT(IServerGameDLL, Save)
    void GetSaveComment(char *, int) override SIM_UNUSED_SLOT(IServerGameDLL, GetSaveComment)
    void WriteSaveHeaders(CSaveRestoreData *) override SIM_UNUSED_SLOT(IServerGameDLL, WriteSaveHeaders)
    void ReadRestoreHeaders(CSaveRestoreData *) override SIM_UNUSED_SLOT(IServerGameDLL, ReadRestoreHeaders)
    void Restore(CSaveRestoreData *, bool) override SIM_UNUSED_SLOT(IServerGameDLL, Restore)
    bool IsRestoring() override SIM_UNUSED_SLOT(IServerGameDLL, IsRestoring)
    int CreateEntityTransitionList(CSaveRestoreData *, int) override
        SIM_UNUSED_SLOT(IServerGameDLL, CreateEntityTransitionList)
    void BuildAdjacentMapList() override SIM_UNUSED_SLOT(IServerGameDLL, BuildAdjacentMapList)
    CStandardSendProxies *GetStandardSendProxies() override SIM_UNUSED_SLOT(IServerGameDLL, GetStandardSendProxies)
    void PostInit() override SIM_UNUSED_SLOT(IServerGameDLL, PostInit)
    void Think(bool) override SIM_UNUSED_SLOT(IServerGameDLL, Think)
    void GetSaveCommentEx(char *, int, float, float) override SIM_UNUSED_SLOT(IServerGameDLL, GetSaveCommentEx)
    void OnQueryCvarValueFinished(QueryCvarCookie_t, edict_t *, EQueryCvarValueStatus, const char *,
                                  const char *) override SIM_UNUSED_SLOT(IServerGameDLL, OnQueryCvarValueFinished)
};

}  // namespace

// Built on the first call; later calls return the same object.
IServerGameDLL &GameDll() {
    static GameServerDll dll;
    return dll;
}

}  // namespace simhost
