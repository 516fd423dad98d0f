// Edicts and the entity-facing interfaces the engine sees.
#pragma once
#include "tier0/platform.h"
#include "mathlib/vector.h"
#include "public/basehandle.h"
#include "public/const.h"

class CBaseEntity;
class ServerClass;
struct edict_t;
class ICollideable;
class IServerNetworkable;

class IHandleEntity {
public:
    virtual ~IHandleEntity() {}
    virtual void SetRefEHandle(const CBaseHandle &handle) = 0;
    virtual const CBaseHandle &GetRefEHandle() const = 0;
};

class IServerUnknown : public IHandleEntity {
public:
    virtual ICollideable *GetCollideable() = 0;
    virtual IServerNetworkable *GetNetworkable() = 0;
    virtual CBaseEntity *GetBaseEntity() = 0;
};

class ICollideable {
public:
    virtual IHandleEntity *GetEntityHandle() = 0;
    virtual const Vector &OBBMins() const = 0;
    virtual const Vector &OBBMaxs() const = 0;
    virtual const Vector &GetCollisionOrigin() const = 0;
    virtual SolidType_t GetSolid() const = 0;
    virtual int GetSolidFlags() const = 0;
protected:
    ~ICollideable() {}
};

class IServerNetworkable {
public:
    virtual IHandleEntity *GetEntityHandle() = 0;
    virtual ServerClass *GetServerClass() = 0;
    virtual edict_t *GetEdict() const = 0;
    virtual const char *GetClassName() const = 0;
protected:
    ~IServerNetworkable() {}
};

// One engine slot for a networked entity.
struct edict_t {
    int m_fStateFlags;
    int m_NetworkSerialNumber;
    IServerNetworkable *m_pNetworkable;
    IServerUnknown *m_pUnk;
    float freetime;

    bool IsFree() const { return (m_fStateFlags & FL_EDICT_FREE) != 0; }
    void SetFree() { m_fStateFlags |= FL_EDICT_FREE; }
    void ClearFree() { m_fStateFlags &= ~FL_EDICT_FREE; }
    int GetChangeInfoSerialNumber() const { return m_NetworkSerialNumber; }
    IServerUnknown *GetUnknown() const { return m_pUnk; }
    IServerNetworkable *GetNetworkable() const { return m_pNetworkable; }
    ICollideable *GetCollideable() const { return m_pUnk ? m_pUnk->GetCollideable() : nullptr; }
    const char *GetClassName() const { return m_pNetworkable ? m_pNetworkable->GetClassName() : ""; }
    void StateChanged() { m_fStateFlags |= FL_EDICT_CHANGED; }
};

// The engine's global variables, handed out through the player-info manager and Metamod:Source.
class CGlobalVars {
public:
    float realtime;
    int framecount;
    float absoluteframetime;
    float curtime;
    float frametime;
    int maxClients;
    int tickcount;
    float interval_per_tick;
    const char *mapname;
    int maxEntities;
};
