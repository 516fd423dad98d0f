// Host-only interfaces between the simulated engine and the simulated game-server image.
// The plug-in never asks for these names; they exist so the engine can drive the game and
// record what clients would receive, across the shared-library boundary, by factory lookup
// the way the real engine and game talk.
#pragma once
#include "tier0/platform.h"
#include "mathlib/vector.h"
#include "public/edict.h"

class IRecipientFilter;
class CEffectData;
class CBaseEntity;
class CTakeDamageInfo;
class CGameTrace;
class IPhysicsObject;

// Offered by the engine's factory. The game reports here what clients would see.
#define SIMOBSERVER_INTERFACE_VERSION "SimObserver001"
class ISimObserver {
public:
    virtual ~ISimObserver() {}
    // A temporary effect sent by the game's temporary-entity system.
    virtual void OnDispatchEffect(IRecipientFilter &filter, float delay, const Vector &origin, const char *name,
                                  const CEffectData &data) = 0;
    // A decal the game itself projected (an entity's DecalTrace).
    virtual void OnGameDecal(int entityIndex, const Vector &position, const char *decalName) = 0;
    virtual void OnEntityCreated(int entityIndex, const char *className) = 0;
    virtual void OnEntityRemoved(int entityIndex, const char *className) = 0;
    // A call through a virtual slot the game has no operation at; the message names the slot.
    virtual void OnTrap(const char *message) = 0;
    // A new round: the game's own decals are gone from every client.
    virtual void OnRoundRestart() {}
};

// One TraceAttack call as the game received it.
struct SimTraceAttack {
    int victimIndex;    // entity index of the entity hit
    int attackerIndex;  // entity index in the damage's attacker handle; -1 when unset
    float damage;
    int damageType;
    Vector direction;
    Vector hitPosition;  // the trace's end position
    int hitgroup;        // the trace's hit group
};

// One client command as the game's own ClientCommand received it (after any hook on it let
// the call through). Longer texts are cut to the fields.
struct SimClientCommand {
    int clientIndex;     // entity index of the issuing client
    char command[64];    // Cmd_Argv(0)
    char args[512];      // Cmd_Args()
};

// Offered by the game image's factory. The engine's sim_ commands drive the game through it.
#define SIMGAME_INTERFACE_VERSION "SimGame001"
class ISimGame {
public:
    virtual ~ISimGame() {}
    // 1 Counter-Strike: Source, 2 Day of Defeat: Source, 3 Half-Life 2: Deathmatch.
    virtual int GameId() = 0;
    virtual CBaseEntity *EntityOfEdict(edict_t *edict) = 0;
    // The class name of the game's entity on the edict ("player", "prop_physics_multiplayer", ...);
    // null when the edict holds none.
    virtual const char *EntityClassName(edict_t *edict) = 0;

    // Every TraceAttack an entity of the game received (through its virtual slot, so after any
    // hook on it let the call through), oldest first.
    virtual int TraceAttackCount() = 0;
    virtual bool GetTraceAttack(int index, SimTraceAttack *out) = 0;
    virtual void ClearTraceAttacks() = 0;
    // Hands a hit to the entity through its virtual TraceAttack slot, as the game's bullets do.
    virtual bool TraceAttack(edict_t *victim, const CTakeDamageInfo &info, const Vector &dir, CGameTrace *trace) = 0;

    // Kills a living player through his virtual Event_Killed slot; the game's ragdoll for him
    // appears and his m_hRagdoll designates it. False when the edict holds no living player.
    virtual bool KillPlayer(edict_t *player, const CTakeDamageInfo &info) = 0;
    // Spawns the player again through his virtual Spawn slot (a ragdoll he left is removed).
    virtual bool RespawnPlayer(edict_t *player) = 0;

    // What the engine does once a client's ClientDisconnect has returned (every hook on it
    // included), before it frees the edict: the entity on the edict goes.
    virtual void FreeContainingEntity(edict_t *edict) = 0;

    // Holds the player as the game leaves him once it has processed his leaving, until the
    // engine frees his entity: the edict, the entity (class "player"), its player information
    // and the engine's client all stay, but IPlayerInfo::IsConnected answers false. False when
    // the edict holds no player.
    virtual bool HoldPlayerDisconnected(edict_t *player) = 0;

    // Puts an object on a fresh edict (or the forced index) that is in use and has an
    // IServerUnknown, but no game entity: GetBaseEntity answers null. It goes with the level.
    // The edict's index, or -1 when no edict was free there.
    virtual int CreateEntitylessObject(int forceEdictIndex) = 0;

    // While set, the game's next ClientPutInServer puts no player entity on the edict (an
    // earlier one goes as on any put-in): a client the engine knows whose entity does not
    // exist yet. That put-in turns the switch off again.
    virtual void SetSkipNextPlayerEntity(bool skip) = 0;

    // Every client command the game received, oldest first ("menuselect" among them: the
    // game's own menu handler saw that key).
    virtual int ClientCommandCount() = 0;
    virtual bool GetClientCommand(int index, SimClientCommand *out) = 0;
    virtual void ClearClientCommands() = 0;

    // The game registers the user message at the index under another name from now on (null:
    // its own name again), as a game without the message, or with it spelt otherwise, would.
    virtual void RenameUserMessage(int index, const char *name) = 0;

    // Rounds as the game runs them: "round_end"; a restart spawns every player again
    // ("player_spawn" each) and announces "round_start".
    virtual void EndRound(int winner, int reason, const char *message) = 0;
    virtual void RestartRound() = 0;
    // Damage from the world (a fall), killing at no health left; the events name attacker 0.
    // False when the edict holds no living player.
    virtual bool WorldDamage(edict_t *player, int damage) = 0;
    // The player kills himself; his death names him as his own attacker.
    virtual bool Suicide(edict_t *player) = 0;

    // The entity operation at this slot of the game's entity tables ("TraceAttack"), or null.
    virtual const char *EntitySlotName(int slot) = 0;

    // The mass and rest of a physics object VPhysicsInitNormal handed out and the entity still
    // holds; false for anything else.
    virtual bool DescribePhysics(IPhysicsObject *object, float *mass, bool *asleep) = 0;
};
