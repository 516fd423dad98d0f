// The Orange Box games' interfaces and the entity interfaces the engine sees, as the headers under
// sdk/ob/ compile them, against sdk/abi/orange-box/game_interfaces.tsv (every method of these classes).
#include <gtest/gtest.h>

#include "ob/game/ieffects.h"
#include "ob/game/itempents.h"
#include "ob/public/edict.h"
#include "ob/public/eiface.h"
#include "ob/public/iplayerinfo.h"
#include "ob/public/irecipientfilter.h"
#include "ob/public/toolframework/itoolentity.h"
#include "ob_probes.h"

// Inside ob, so its names hide the Episode One classes of the same names the shared headers
// forward-declare.
namespace ob {
namespace {

// One entry stands for one method in one class. IServerUnknown and IServerEntity repeat
// SetRefEHandle, GetRefEHandle and others because rows are matched by exact class name, so a probe
// of a base does not answer the derived class's row. When a method is added to or removed from an
// interface, its row and its entry have to change together. The order of entries has no effect on
// the slots found, since each slot is read from the header's own pointer to member; keeping them
// in declaration order only makes them easier to compare.
std::vector<layout::MethodProbe> GameProbes() {
    // Overloads such as the three SetKeyValue entries spell out the function type, because the
    // name alone does not say which one is meant. The commas in those types sit inside
    // parentheses, so the preprocessor keeps each type as one macro argument. For IPlayerInfo
    // methods such as GetAbsOrigin on Windows, the quoted texts still follow the table (no
    // parameters, "const Vector") while the type follows the header, Vector *(Vector *). The
    // platform conditions enclose whole entries, as a directive inside a macro's arguments is
    // undefined. IPredictionSystem has just a destructor entry, so it adds nothing off Windows.
    return {
        // clang-format off
        // IServerGameDLL
        PROBE(IServerGameDLL, DLLInit, "CreateInterfaceFn, CreateInterfaceFn, CreateInterfaceFn, CGlobalVars *"),
        PROBE(IServerGameDLL, ReplayInit, "CreateInterfaceFn"),
        PROBE(IServerGameDLL, GameInit, ""),
        PROBE(IServerGameDLL, LevelInit, "const char *, const char *, const char *, const char *, bool, bool"),
        PROBE(IServerGameDLL, ServerActivate, "edict_t *, int, int"),
        PROBE(IServerGameDLL, GameFrame, "bool"),
        PROBE(IServerGameDLL, PreClientUpdate, "bool"),
        PROBE(IServerGameDLL, LevelShutdown, ""),
        PROBE(IServerGameDLL, GameShutdown, ""),
        PROBE(IServerGameDLL, DLLShutdown, ""),
        PROBE(IServerGameDLL, GetTickInterval, ""),
        PROBE(IServerGameDLL, GetAllServerClasses, ""),
        PROBE(IServerGameDLL, GetGameDescription, ""),
        PROBE(IServerGameDLL, CreateNetworkStringTables, ""),
        PROBE(IServerGameDLL, SaveInit, "int"),
        PROBE(IServerGameDLL, SaveWriteFields, "CSaveRestoreData *, const char *, void *, datamap_t *, typedescription_t *, int"),
        PROBE(IServerGameDLL, SaveReadFields, "CSaveRestoreData *, const char *, void *, datamap_t *, typedescription_t *, int"),
        PROBE(IServerGameDLL, SaveGlobalState, "CSaveRestoreData *"),
        PROBE(IServerGameDLL, RestoreGlobalState, "CSaveRestoreData *"),
        PROBE(IServerGameDLL, PreSave, "CSaveRestoreData *"),
        PROBE(IServerGameDLL, Save, "CSaveRestoreData *"),
        PROBE(IServerGameDLL, GetSaveComment, "char *, int, float, float, bool"),
        PROBE(IServerGameDLL, WriteSaveHeaders, "CSaveRestoreData *"),
        PROBE(IServerGameDLL, ReadRestoreHeaders, "CSaveRestoreData *"),
        PROBE(IServerGameDLL, Restore, "CSaveRestoreData *, bool"),
        PROBE(IServerGameDLL, IsRestoring, ""),
        PROBE(IServerGameDLL, CreateEntityTransitionList, "CSaveRestoreData *, int"),
        PROBE(IServerGameDLL, BuildAdjacentMapList, ""),
        PROBE(IServerGameDLL, GetUserMessageInfo, "int, char *, int, int &"),
        PROBE(IServerGameDLL, GetStandardSendProxies, ""),
        PROBE(IServerGameDLL, PostInit, ""),
        PROBE(IServerGameDLL, Think, "bool"),
        PROBE(IServerGameDLL, PreSaveGameLoaded, "const char *, bool"),
        PROBE(IServerGameDLL, ShouldHideServer, ""),
        PROBE(IServerGameDLL, InvalidateMdlCache, ""),
        PROBE(IServerGameDLL, OnQueryCvarValueFinished, "QueryCvarCookie_t, edict_t *, EQueryCvarValueStatus, const char *, const char *"),
        PROBE(IServerGameDLL, GameServerSteamAPIActivated, ""),
        PROBE(IServerGameDLL, GameServerSteamAPIShutdown, ""),
        PROBE(IServerGameDLL, SetServerHibernation, "bool"),
        PROBE(IServerGameDLL, GetServerGCLobby, ""),
        PROBE(IServerGameDLL, GetServerBrowserMapOverride, ""),
        PROBE(IServerGameDLL, GetServerBrowserGameData, ""),
        PROBE(IServerGameDLL, Status, "void (*)(const char *, ...)"),
        PROBE(IServerGameDLL, PrepareLevelResources, "char *, size_t, char *, size_t"),
        PROBE(IServerGameDLL, AsyncPrepareLevelResources, "char *, size_t, char *, size_t, float *"),
        PROBE(IServerGameDLL, CanProvideLevel, "char *, int"),
        PROBE(IServerGameDLL, IsManualMapChangeOkay, "const char **"),
        PROBE(IServerGameDLL, GetWorkshopMap, "uint32, WorkshopMapDesc_t *"),
        // IServerGameClients
        PROBE(IServerGameClients, GetPlayerLimits, "int &, int &, int &"),
        PROBE(IServerGameClients, ClientConnect, "edict_t *, const char *, const char *, char *, int"),
        PROBE(IServerGameClients, ClientActive, "edict_t *, bool"),
        PROBE(IServerGameClients, ClientDisconnect, "edict_t *"),
        PROBE(IServerGameClients, ClientPutInServer, "edict_t *, const char *"),
        PROBE(IServerGameClients, ClientCommand, "edict_t *, const CCommand &"),
        PROBE(IServerGameClients, SetCommandClient, "int"),
        PROBE(IServerGameClients, ClientSettingsChanged, "edict_t *"),
        PROBE(IServerGameClients, ClientSetupVisibility, "edict_t *, edict_t *, unsigned char *, int"),
        PROBE(IServerGameClients, ProcessUsercmds, "edict_t *, bf_read *, int, int, int, bool, bool"),
        PROBE(IServerGameClients, PostClientMessagesSent_DEPRECIATED, ""),
        PROBE(IServerGameClients, GetPlayerState, "edict_t *"),
        PROBE(IServerGameClients, ClientEarPosition, "edict_t *, Vector *"),
        PROBE(IServerGameClients, GetReplayDelay, "edict_t *, int &"),
        PROBE(IServerGameClients, GetBugReportInfo, "char *, int"),
        PROBE(IServerGameClients, NetworkIDValidated, "const char *, const char *"),
        PROBE(IServerGameClients, ClientCommandKeyValues, "edict_t *, KeyValues *"),
        PROBE(IServerGameClients, ClientSpawned, "edict_t *"),
        PROBE(IServerGameClients, ClientVoice, "edict_t *"),
        // IServerGameEnts
#if defined(_WIN32)
        DESTRUCTOR_PROBE(IServerGameEnts),
#endif
        PROBE(IServerGameEnts, SetDebugEdictBase, "edict_t *"),
        PROBE(IServerGameEnts, MarkEntitiesAsTouching, "edict_t *, edict_t *"),
        PROBE(IServerGameEnts, FreeContainingEntity, "edict_t *"),
        PROBE(IServerGameEnts, BaseEntityToEdict, "CBaseEntity *"),
        PROBE(IServerGameEnts, EdictToBaseEntity, "edict_t *"),
        PROBE(IServerGameEnts, CheckTransmit, "CCheckTransmitInfo *, const unsigned short *, int"),
        // IPlayerInfoManager
        PROBE(IPlayerInfoManager, GetPlayerInfo, "edict_t *"),
        PROBE(IPlayerInfoManager, GetGlobalVars, ""),
        // IPlayerInfo
        PROBE(IPlayerInfo, GetName, ""),
        PROBE(IPlayerInfo, GetUserID, ""),
        PROBE(IPlayerInfo, GetNetworkIDString, ""),
        PROBE(IPlayerInfo, GetTeamIndex, ""),
        PROBE(IPlayerInfo, ChangeTeam, "int"),
        PROBE(IPlayerInfo, GetFragCount, ""),
        PROBE(IPlayerInfo, GetDeathCount, ""),
        PROBE(IPlayerInfo, IsConnected, ""),
        PROBE(IPlayerInfo, GetArmorValue, ""),
        PROBE(IPlayerInfo, IsHLTV, ""),
        PROBE(IPlayerInfo, IsPlayer, ""),
        PROBE(IPlayerInfo, IsFakeClient, ""),
        PROBE(IPlayerInfo, IsDead, ""),
        PROBE(IPlayerInfo, IsInAVehicle, ""),
        PROBE(IPlayerInfo, IsObserver, ""),
#if defined(_WIN32)
        // MSVC's hidden result pointer, declared outright on Windows.
        PROBE_SIG(IPlayerInfo, GetAbsOrigin, "", "const Vector", Vector *(Vector *)),
#else
        PROBE(IPlayerInfo, GetAbsOrigin, ""),
#endif
#if defined(_WIN32)
        PROBE_SIG(IPlayerInfo, GetAbsAngles, "", "const QAngle", QAngle *(QAngle *)),
#else
        PROBE(IPlayerInfo, GetAbsAngles, ""),
#endif
#if defined(_WIN32)
        PROBE_SIG(IPlayerInfo, GetPlayerMins, "", "const Vector", Vector *(Vector *)),
#else
        PROBE(IPlayerInfo, GetPlayerMins, ""),
#endif
#if defined(_WIN32)
        PROBE_SIG(IPlayerInfo, GetPlayerMaxs, "", "const Vector", Vector *(Vector *)),
#else
        PROBE(IPlayerInfo, GetPlayerMaxs, ""),
#endif
        PROBE(IPlayerInfo, GetWeaponName, ""),
        PROBE(IPlayerInfo, GetModelName, ""),
        PROBE(IPlayerInfo, GetHealth, ""),
        PROBE(IPlayerInfo, GetMaxHealth, ""),
#if defined(_WIN32)
        PROBE_SIG(IPlayerInfo, GetLastUserCommand, "", "CBotCmd", CBotCmd *(CBotCmd *)),
#else
        PROBE(IPlayerInfo, GetLastUserCommand, ""),
#endif
        PROBE(IPlayerInfo, IsReplay, ""),
        // IServerTools
#if defined(_WIN32)
        DESTRUCTOR_PROBE(IServerTools),
#endif
        PROBE(IServerTools, GetIServerEntity, "IClientEntity *"),
        PROBE(IServerTools, SnapPlayerToPosition, "const Vector &, const QAngle &, IClientEntity *"),
        PROBE(IServerTools, GetPlayerPosition, "Vector &, QAngle &, IClientEntity *"),
        PROBE(IServerTools, SetPlayerFOV, "int, IClientEntity *"),
        PROBE(IServerTools, GetPlayerFOV, "IClientEntity *"),
        PROBE(IServerTools, IsInNoClipMode, "IClientEntity *"),
        PROBE(IServerTools, FirstEntity, ""),
        PROBE(IServerTools, NextEntity, "CBaseEntity *"),
        PROBE(IServerTools, FindEntityByHammerID, "int"),
        PROBE(IServerTools, GetKeyValue, "CBaseEntity *, const char *, char *, int"),
        PROBE_SIG(IServerTools, SetKeyValue, "CBaseEntity *, const char *, const char *", "bool", bool(CBaseEntity *, const char *, const char *)),
        PROBE_SIG(IServerTools, SetKeyValue, "CBaseEntity *, const char *, float", "bool", bool(CBaseEntity *, const char *, float)),
        PROBE_SIG(IServerTools, SetKeyValue, "CBaseEntity *, const char *, const Vector &", "bool", bool(CBaseEntity *, const char *, const Vector &)),
        PROBE(IServerTools, CreateEntityByName, "const char *"),
        PROBE(IServerTools, DispatchSpawn, "CBaseEntity *"),
        PROBE(IServerTools, ReloadParticleDefintions, "const char *, const void *, int"),
        PROBE(IServerTools, AddOriginToPVS, "const Vector &"),
        PROBE(IServerTools, MoveEngineViewTo, "const Vector &, const QAngle &"),
        PROBE(IServerTools, DestroyEntityByHammerId, "int"),
        PROBE(IServerTools, GetBaseEntityByEntIndex, "int"),
        PROBE(IServerTools, RemoveEntity, "CBaseEntity *"),
        PROBE(IServerTools, RemoveEntityImmediate, "CBaseEntity *"),
        PROBE(IServerTools, GetEntityFactoryDictionary, ""),
        PROBE_SIG(IServerTools, SetMoveType, "CBaseEntity *, int", "void", void(CBaseEntity *, int)),
        PROBE_SIG(IServerTools, SetMoveType, "CBaseEntity *, int, int", "void", void(CBaseEntity *, int, int)),
        PROBE(IServerTools, ResetSequence, "CBaseAnimating *, int"),
        PROBE(IServerTools, ResetSequenceInfo, "CBaseAnimating *"),
        PROBE(IServerTools, ClearMultiDamage, ""),
        PROBE(IServerTools, ApplyMultiDamage, ""),
        PROBE(IServerTools, AddMultiDamage, "const CTakeDamageInfo &, CBaseEntity *"),
        PROBE(IServerTools, RadiusDamage, "const CTakeDamageInfo &, const Vector &, float, int, CBaseEntity *"),
        PROBE(IServerTools, GetTempEntsSystem, ""),
        PROBE(IServerTools, GetTempEntList, ""),
        PROBE(IServerTools, GetEntityList, ""),
        PROBE(IServerTools, IsEntityPtr, "void *"),
        PROBE(IServerTools, FindEntityByClassname, "CBaseEntity *, const char *"),
        PROBE(IServerTools, FindEntityByName, "CBaseEntity *, const char *, CBaseEntity *, CBaseEntity *, CBaseEntity *, IEntityFindFilter *"),
        PROBE(IServerTools, FindEntityInSphere, "CBaseEntity *, const Vector &, float"),
        PROBE(IServerTools, FindEntityByTarget, "CBaseEntity *, const char *"),
        PROBE(IServerTools, FindEntityByModel, "CBaseEntity *, const char *"),
        PROBE(IServerTools, FindEntityByNameNearest, "const char *, const Vector &, float, CBaseEntity *, CBaseEntity *, CBaseEntity *"),
        PROBE(IServerTools, FindEntityByNameWithin, "CBaseEntity *, const char *, const Vector &, float, CBaseEntity *, CBaseEntity *, CBaseEntity *"),
        PROBE(IServerTools, FindEntityByClassnameNearest, "const char *, const Vector &, float"),
        PROBE_SIG(IServerTools, FindEntityByClassnameWithin, "CBaseEntity *, const char *, const Vector &, float", "CBaseEntity *", CBaseEntity *(CBaseEntity *, const char *, const Vector &, float)),
        PROBE_SIG(IServerTools, FindEntityByClassnameWithin, "CBaseEntity *, const char *, const Vector &, const Vector &", "CBaseEntity *", CBaseEntity *(CBaseEntity *, const char *, const Vector &, const Vector &)),
        PROBE(IServerTools, FindEntityGeneric, "CBaseEntity *, const char *, CBaseEntity *, CBaseEntity *, CBaseEntity *"),
        PROBE(IServerTools, FindEntityGenericWithin, "CBaseEntity *, const char *, const Vector &, float, CBaseEntity *, CBaseEntity *, CBaseEntity *"),
        PROBE(IServerTools, FindEntityGenericNearest, "const char *, const Vector &, float, CBaseEntity *, CBaseEntity *, CBaseEntity *"),
        PROBE(IServerTools, FindEntityNearestFacing, "const Vector &, const Vector &, float"),
        PROBE(IServerTools, FindEntityClassNearestFacing, "const Vector &, const Vector &, float, char *"),
        PROBE(IServerTools, FindEntityProcedural, "const char *, CBaseEntity *, CBaseEntity *, CBaseEntity *"),
        // IPredictionSystem
#if defined(_WIN32)
        DESTRUCTOR_PROBE(IPredictionSystem),
#endif
        // IEffects
#if defined(_WIN32)
        DESTRUCTOR_PROBE(IEffects),
#endif
        PROBE(IEffects, Beam, "const Vector &, const Vector &, int, int, unsigned char, unsigned char, float, unsigned char, unsigned char, unsigned char, unsigned char, unsigned char, unsigned char, unsigned char, unsigned char, unsigned char"),
        PROBE(IEffects, Smoke, "const Vector &, int, float, float"),
        PROBE(IEffects, Sparks, "const Vector &, int, int, const Vector *"),
        PROBE(IEffects, Dust, "const Vector &, const Vector &, float, float"),
        PROBE(IEffects, MuzzleFlash, "const Vector &, const QAngle &, float, int"),
        PROBE(IEffects, MetalSparks, "const Vector &, const Vector &"),
        PROBE(IEffects, EnergySplash, "const Vector &, const Vector &, bool"),
        PROBE(IEffects, Ricochet, "const Vector &, const Vector &"),
        PROBE(IEffects, Time, ""),
        PROBE(IEffects, IsServer, ""),
        PROBE(IEffects, SuppressEffectsSounds, "bool"),
        // ITempEntsSystem
#if defined(_WIN32)
        DESTRUCTOR_PROBE(ITempEntsSystem),
#endif
        PROBE(ITempEntsSystem, ArmorRicochet, "IRecipientFilter &, float, const Vector *, const Vector *"),
        PROBE(ITempEntsSystem, BeamEntPoint, "IRecipientFilter &, float, int, const Vector *, int, const Vector *, int, int, int, int, float, float, float, int, float, int, int, int, int, int"),
        PROBE(ITempEntsSystem, BeamEnts, "IRecipientFilter &, float, int, int, int, int, int, int, float, float, float, int, float, int, int, int, int, int"),
        PROBE(ITempEntsSystem, BeamFollow, "IRecipientFilter &, float, int, int, int, float, float, float, float, float, float, float, float"),
        PROBE(ITempEntsSystem, BeamPoints, "IRecipientFilter &, float, const Vector *, const Vector *, int, int, int, int, float, float, float, int, float, int, int, int, int, int"),
        PROBE(ITempEntsSystem, BeamLaser, "IRecipientFilter &, float, int, int, int, int, int, int, float, float, float, int, float, int, int, int, int, int"),
        PROBE(ITempEntsSystem, BeamRing, "IRecipientFilter &, float, int, int, int, int, int, int, float, float, int, float, int, int, int, int, int, int"),
        PROBE(ITempEntsSystem, BeamRingPoint, "IRecipientFilter &, float, const Vector &, float, float, int, int, int, int, float, float, int, float, int, int, int, int, int, int"),
        PROBE(ITempEntsSystem, BeamSpline, "IRecipientFilter &, float, int, Vector *"),
        PROBE(ITempEntsSystem, BloodStream, "IRecipientFilter &, float, const Vector *, const Vector *, int, int, int, int, int"),
        PROBE(ITempEntsSystem, BloodSprite, "IRecipientFilter &, float, const Vector *, const Vector *, int, int, int, int, int"),
        PROBE(ITempEntsSystem, BreakModel, "IRecipientFilter &, float, const Vector &, const QAngle &, const Vector &, const Vector &, int, int, int, float, int"),
        PROBE(ITempEntsSystem, BSPDecal, "IRecipientFilter &, float, const Vector *, int, int"),
        PROBE(ITempEntsSystem, ProjectDecal, "IRecipientFilter &, float, const Vector *, const QAngle *, float, int"),
        PROBE(ITempEntsSystem, Bubbles, "IRecipientFilter &, float, const Vector *, const Vector *, float, int, int, float"),
        PROBE(ITempEntsSystem, BubbleTrail, "IRecipientFilter &, float, const Vector *, const Vector *, float, int, int, float"),
        PROBE(ITempEntsSystem, Decal, "IRecipientFilter &, float, const Vector *, const Vector *, int, int, int"),
        PROBE(ITempEntsSystem, DynamicLight, "IRecipientFilter &, float, const Vector *, int, int, int, int, float, float, float"),
        PROBE(ITempEntsSystem, Explosion, "IRecipientFilter &, float, const Vector *, int, float, int, int, int, int, const Vector *, unsigned char"),
        PROBE(ITempEntsSystem, ShatterSurface, "IRecipientFilter &, float, const Vector *, const QAngle *, const Vector *, const Vector *, float, float, float, ShatterSurface_t, int, int, int, int, int, int"),
        PROBE(ITempEntsSystem, GlowSprite, "IRecipientFilter &, float, const Vector *, int, float, float, int"),
        PROBE(ITempEntsSystem, FootprintDecal, "IRecipientFilter &, float, const Vector *, const Vector *, int, int, unsigned char"),
        PROBE(ITempEntsSystem, Fizz, "IRecipientFilter &, float, const CBaseEntity *, int, int, int"),
        PROBE(ITempEntsSystem, KillPlayerAttachments, "IRecipientFilter &, float, int"),
        PROBE(ITempEntsSystem, LargeFunnel, "IRecipientFilter &, float, const Vector *, int, int"),
        PROBE(ITempEntsSystem, MetalSparks, "IRecipientFilter &, float, const Vector *, const Vector *"),
        PROBE(ITempEntsSystem, EnergySplash, "IRecipientFilter &, float, const Vector *, const Vector *, bool"),
        PROBE(ITempEntsSystem, PlayerDecal, "IRecipientFilter &, float, const Vector *, int, int"),
        PROBE(ITempEntsSystem, ShowLine, "IRecipientFilter &, float, const Vector *, const Vector *"),
        PROBE(ITempEntsSystem, Smoke, "IRecipientFilter &, float, const Vector *, int, float, int"),
        PROBE(ITempEntsSystem, Sparks, "IRecipientFilter &, float, const Vector *, int, int, const Vector *"),
        PROBE(ITempEntsSystem, Sprite, "IRecipientFilter &, float, const Vector *, int, float, int"),
        PROBE(ITempEntsSystem, SpriteSpray, "IRecipientFilter &, float, const Vector *, const Vector *, int, int, float, int"),
        PROBE(ITempEntsSystem, WorldDecal, "IRecipientFilter &, float, const Vector *, int"),
        PROBE(ITempEntsSystem, MuzzleFlash, "IRecipientFilter &, float, const Vector &, const QAngle &, float, int"),
        PROBE(ITempEntsSystem, Dust, "IRecipientFilter &, float, const Vector &, const Vector &, float, float"),
        PROBE(ITempEntsSystem, GaussExplosion, "IRecipientFilter &, float, const Vector &, const Vector &, int"),
        PROBE(ITempEntsSystem, DispatchEffect, "IRecipientFilter &, float, const Vector &, const char *, const CEffectData &"),
        PROBE(ITempEntsSystem, PhysicsProp, "IRecipientFilter &, float, int, int, const Vector &, const QAngle &, const Vector &, int, int"),
        PROBE(ITempEntsSystem, TriggerTempEntity, "KeyValues *"),
        PROBE(ITempEntsSystem, ClientProjectile, "IRecipientFilter &, float, const Vector *, const Vector *, int, int, CBaseEntity *"),
        // IRecipientFilter
#if defined(_WIN32)
        DESTRUCTOR_PROBE(IRecipientFilter),
#endif
        PROBE(IRecipientFilter, IsReliable, ""),
        PROBE(IRecipientFilter, IsInitMessage, ""),
        PROBE(IRecipientFilter, GetRecipientCount, ""),
        PROBE(IRecipientFilter, GetRecipientIndex, "int"),
        // IHandleEntity
#if defined(_WIN32)
        DESTRUCTOR_PROBE(IHandleEntity),
#endif
        PROBE(IHandleEntity, SetRefEHandle, "const CBaseHandle &"),
        PROBE(IHandleEntity, GetRefEHandle, ""),
        // IServerUnknown
#if defined(_WIN32)
        DESTRUCTOR_PROBE(IServerUnknown),
#endif
        PROBE(IServerUnknown, SetRefEHandle, "const CBaseHandle &"),
        PROBE(IServerUnknown, GetRefEHandle, ""),
        PROBE(IServerUnknown, GetCollideable, ""),
        PROBE(IServerUnknown, GetNetworkable, ""),
        PROBE(IServerUnknown, GetBaseEntity, ""),
        // IServerEntity
#if defined(_WIN32)
        DESTRUCTOR_PROBE(IServerEntity),
#endif
        PROBE(IServerEntity, SetRefEHandle, "const CBaseHandle &"),
        PROBE(IServerEntity, GetRefEHandle, ""),
        PROBE(IServerEntity, GetCollideable, ""),
        PROBE(IServerEntity, GetNetworkable, ""),
        PROBE(IServerEntity, GetBaseEntity, ""),
        PROBE(IServerEntity, GetModelIndex, ""),
        PROBE(IServerEntity, GetModelName, ""),
        PROBE(IServerEntity, SetModelIndex, "int"),
        // IServerNetworkable
#if defined(_WIN32)
        DESTRUCTOR_PROBE(IServerNetworkable),
#endif
        PROBE(IServerNetworkable, GetEntityHandle, ""),
        PROBE(IServerNetworkable, GetServerClass, ""),
        PROBE(IServerNetworkable, GetEdict, ""),
        PROBE(IServerNetworkable, GetClassName, ""),
        PROBE(IServerNetworkable, Release, ""),
        PROBE(IServerNetworkable, AreaNum, ""),
        PROBE(IServerNetworkable, GetBaseNetworkable, ""),
        PROBE(IServerNetworkable, GetBaseEntity, ""),
        PROBE(IServerNetworkable, GetPVSInfo, ""),
        // ICollideable
        PROBE(ICollideable, GetEntityHandle, ""),
        PROBE(ICollideable, OBBMinsPreScaled, ""),
        PROBE(ICollideable, OBBMaxsPreScaled, ""),
        PROBE(ICollideable, OBBMins, ""),
        PROBE(ICollideable, OBBMaxs, ""),
        PROBE(ICollideable, WorldSpaceTriggerBounds, "Vector *, Vector *"),
        PROBE(ICollideable, TestCollision, "const Ray_t &, unsigned int, trace_t &"),
        PROBE(ICollideable, TestHitboxes, "const Ray_t &, unsigned int, trace_t &"),
        PROBE(ICollideable, GetCollisionModelIndex, ""),
        PROBE(ICollideable, GetCollisionModel, ""),
        PROBE(ICollideable, GetCollisionOrigin, ""),
        PROBE(ICollideable, GetCollisionAngles, ""),
        PROBE(ICollideable, CollisionToWorldTransform, ""),
        PROBE(ICollideable, GetSolid, ""),
        PROBE(ICollideable, GetSolidFlags, ""),
        PROBE(ICollideable, GetIClientUnknown, ""),
        PROBE(ICollideable, GetCollisionGroup, ""),
        PROBE(ICollideable, WorldSpaceSurroundingBounds, "Vector *, Vector *"),
        PROBE(ICollideable, ShouldTouchTrigger, "int"),
        PROBE(ICollideable, GetRootParentToWorldTransform, ""),
        // clang-format on
    };
}

}  // namespace
}  // namespace ob

namespace {

using namespace ob;

// Checks the numbers of the platform it is built for and no others, so after an edit to a shared
// interface it has to run in both builds before both slot columns are covered. A row whose slot
// cell is empty or not one number on this platform passes without comparison, so such a cell
// leaves that method unchecked here.
TEST(ObGameInterfaceLayout, EveryMethodSitsAtTheRealGamesSlot) {
    // Faults about rows and probes start with this file name, and those about a row add its line
    // number, so a message leads straight to the line in the table.
    layout::Table table = layout::Table::Load("game_interfaces.tsv");
    // A virtual method missing from the middle of an interface moves the ones declared after it
    // down by one slot. If the header left out slot 5, the row for slot 6 would be reported as
    // "header puts it at slot 5", the row for 7 as slot 6, and so on. Faults come in table order,
    // so with rows sorted by slot the first one for a class is the place to look; the later ones
    // often follow from it.
    std::vector<std::string> faults = layout::CheckMethods(table, ob::GameProbes());
    // An empty list means that each row with a slot on this platform found its probe at that
    // position and that no probe was left over.
    EXPECT_TRUE(faults.empty()) << layout::Describe(faults);
}

}  // namespace
