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
};

// Offered by the game image's factory. The engine's sim_ commands drive the game through it.
#define SIMGAME_INTERFACE_VERSION "SimGame001"
class ISimGame {
public:
    virtual ~ISimGame() {}
    // 1 Counter-Strike: Source, 2 Day of Defeat: Source, 3 Half-Life 2: Deathmatch.
    virtual int GameId() = 0;
    virtual CBaseEntity *EntityOfEdict(edict_t *edict) = 0;
};
