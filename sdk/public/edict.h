// Edicts, the engine's global variables and the entity-facing interfaces the engine sees.
#pragma once
#include "tier0/platform.h"
#include "mathlib/vector.h"
#include "public/basehandle.h"
#include "public/const.h"
#include "public/string_t.h"

class CBaseEntity;
class CBaseNetworkable;
class ServerClass;
class ICollideable;
class IServerNetworkable;
class IClientUnknown;
class CSaveRestoreData;
class CGameTrace;
typedef CGameTrace trace_t;
struct edict_t;
struct Ray_t;
struct model_t;
struct matrix3x4_t;
struct PVSInfo_t;

class IHandleEntity {
    SDK_VIRTUAL_DESTRUCTOR(IHandleEntity)
    virtual void SetRefEHandle(const CBaseHandle &handle) = 0;
    virtual const CBaseHandle &GetRefEHandle() const = 0;
};

class IServerUnknown : public IHandleEntity {
public:
    virtual ICollideable *GetCollideable() = 0;
    virtual IServerNetworkable *GetNetworkable() = 0;
    virtual CBaseEntity *GetBaseEntity() = 0;
};

class IServerEntity : public IServerUnknown {
public:
    virtual int GetModelIndex() const = 0;
    // A class returned by value: MSVC hands any class back from a member function through a
    // result pointer after this, however small (see iplayerinfo.h), where mingw would return
    // this one in EAX; so on Windows the pointer is declared outright.
#if defined(_WIN32)
    virtual string_t *GetModelName(string_t *result) const = 0;
    string_t GetModelName() const {
        string_t name;
        GetModelName(&name);
        return name;
    }
#else
    virtual string_t GetModelName() const = 0;
#endif
    virtual void SetModelIndex(int index) = 0;
};

// No destructor in the table: slot 0 is GetEntityHandle.
class ICollideable {
public:
    virtual IHandleEntity *GetEntityHandle() = 0;
    virtual const Vector &OBBMins() const = 0;
    virtual const Vector &OBBMaxs() const = 0;
    virtual void WorldSpaceTriggerBounds(Vector *pVecWorldMins, Vector *pVecWorldMaxs) const = 0;
    virtual bool TestCollision(const Ray_t &ray, unsigned int fContentsMask, trace_t &tr) = 0;
    virtual bool TestHitboxes(const Ray_t &ray, unsigned int fContentsMask, trace_t &tr) = 0;
    virtual int GetCollisionModelIndex() = 0;
    virtual const model_t *GetCollisionModel() = 0;
    virtual const Vector &GetCollisionOrigin() const = 0;
    virtual const QAngle &GetCollisionAngles() const = 0;
    virtual const matrix3x4_t &CollisionToWorldTransform() const = 0;
    virtual SolidType_t GetSolid() const = 0;
    virtual int GetSolidFlags() const = 0;
    virtual IClientUnknown *GetIClientUnknown() = 0;
    virtual int GetCollisionGroup() const = 0;
    virtual void WorldSpaceSurroundingBounds(Vector *pVecMins, Vector *pVecMaxs) = 0;
    virtual bool ShouldTouchTriggers() const = 0;
    virtual const matrix3x4_t *GetRootParentToWorldTransform() const = 0;
protected:
    ~ICollideable() {}
};

// The destructor is declared last: its slot (two on Linux) comes after the eleven methods.
class IServerNetworkable {
public:
    virtual IHandleEntity *GetEntityHandle() = 0;
    virtual ServerClass *GetServerClass() = 0;
    virtual int GetEFlags() const = 0;
    virtual void AddEFlags(int iEFlags) = 0;
    virtual edict_t *GetEdict() const = 0;
    virtual const char *GetClassName() const = 0;
    virtual void Release() = 0;
    virtual int AreaNum() const = 0;
    virtual CBaseNetworkable *GetBaseNetworkable() = 0;
    virtual CBaseEntity *GetBaseEntity() = 0;
    virtual PVSInfo_t *GetPVSInfo() = 0;
    SDK_VIRTUAL_DESTRUCTOR(IServerNetworkable)
};

// An edict holds only the low bits of its entity handle's serial number.
#define NUM_NETWORKED_EHANDLE_SERIAL_NUMBER_BITS 10
#define NETWORKED_EHANDLE_SERIAL_MASK ((1 << NUM_NETWORKED_EHANDLE_SERIAL_NUMBER_BITS) - 1)

// The engine's part of an edict.
struct CBaseEdict {
    int m_fStateFlags;
    int m_NetworkSerialNumber;
    IServerNetworkable *m_pNetworkable;
    IServerUnknown *m_pUnk;

    bool IsFree() const { return (m_fStateFlags & FL_EDICT_FREE) != 0; }
    void SetFree() { m_fStateFlags |= FL_EDICT_FREE; }
    void ClearFree() { m_fStateFlags &= ~FL_EDICT_FREE; }
    int GetChangeInfoSerialNumber() const { return m_NetworkSerialNumber; }
    IServerUnknown *GetUnknown() const { return m_pUnk; }
    IServerNetworkable *GetNetworkable() const { return m_pNetworkable; }
    // Only a full edict (one with a game entity of its own) answers a collideable.
    ICollideable *GetCollideable() const {
        return (m_fStateFlags & FL_EDICT_FULL) && m_pUnk ? m_pUnk->GetCollideable() : nullptr;
    }
    const char *GetClassName() const { return m_pNetworkable ? m_pNetworkable->GetClassName() : ""; }
    void StateChanged() { m_fStateFlags |= FL_EDICT_CHANGED | FL_FULL_EDICT_CHANGED; }
    // Whether an entity handle's serial number is the one this edict holds.
    bool HoldsSerialOf(const CBaseHandle &handle) const {
        return m_NetworkSerialNumber == (handle.GetSerialNumber() & NETWORKED_EHANDLE_SERIAL_MASK);
    }
};

// One engine slot for a networked entity.
struct edict_t : public CBaseEdict {
    float freetime;
};

// The engine's global variables, handed out through the player-info manager and Metamod:Source.
class CGlobalVarsBase {
public:
    float realtime;
    int framecount;
    float absoluteframetime;
    float curtime;
    float frametime;
    int maxClients;
    int tickcount;
    float interval_per_tick;
    float interpolation_amount;
    CSaveRestoreData *pSaveData;
    bool m_bClient;
};

enum MapLoadType_t { MapLoad_NewGame = 0, MapLoad_LoadGame, MapLoad_Transition, MapLoad_Background };

class CGlobalVars : public CGlobalVarsBase {
public:
    string_t mapname;
    int mapversion;
    string_t startspot;
    MapLoadType_t eLoadType;
    bool deathmatch;
    bool coop;
    bool teamplay;
    int maxEntities;
};
