// Edicts, the engine's global variables and the entity-facing interfaces the engine sees, as the
// Orange Box engine has them. Against Episode One: the edict's serial number is a short followed
// by the edict's own index, IServerNetworkable lost its flag methods (its destructor is declared
// last), ICollideable gained the pre-scale bounds, and the globals grew.
#pragma once
#include "ob/tier0/platform.h"
#include "public/const.h"

namespace ob {

class ServerClass;
class ICollideable;
class IServerNetworkable;
class IServerUnknown;
class IClientUnknown;
class CSaveRestoreData;
class CGameTrace;
typedef CGameTrace trace_t;
struct edict_t;
struct Ray_t;
struct model_t;
struct matrix3x4_t;

// Setting it with FL_EDICT_CHANGED makes the engine compare the whole entity, whatever change
// list the edict already carries this frame.
#define FL_FULL_EDICT_CHANGED (1 << 8)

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
    virtual string_t GetModelName() const = 0;
    virtual void SetModelIndex(int index) = 0;
};

// No destructor: slot 0 is GetEntityHandle.
class ICollideable {
public:
    virtual IHandleEntity *GetEntityHandle() = 0;
    virtual const Vector &OBBMinsPreScaled() const = 0;
    virtual const Vector &OBBMaxsPreScaled() const = 0;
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
    virtual bool ShouldTouchTrigger(int triggerSolidFlags) const = 0;
    virtual const matrix3x4_t *GetRootParentToWorldTransform() const = 0;

protected:
    ~ICollideable() {}
};

// Where an entity sits in the visibility tree.
struct PVSInfo_t {
    short m_nHeadNode;
    short m_nClusterCount;
    unsigned short *m_pClusters;
    short m_nAreaNum;
    short m_nAreaNum2;
    float m_vCenter[3];
    unsigned short m_pClustersInline[4];
};

// The destructor is declared last, so its slots follow the methods.
class IServerNetworkable {
public:
    virtual IHandleEntity *GetEntityHandle() = 0;
    virtual ServerClass *GetServerClass() = 0;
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
    short m_NetworkSerialNumber;
    // The edict's own index in the engine's array, set by the engine.
    short m_EdictIndex;
    IServerNetworkable *m_pNetworkable;
    IServerUnknown *m_pUnk;

    bool IsFree() const { return (m_fStateFlags & FL_EDICT_FREE) != 0; }
    int GetChangeInfoSerialNumber() const { return m_NetworkSerialNumber; }
    IServerUnknown *GetUnknown() const { return m_pUnk; }
    IServerNetworkable *GetNetworkable() const { return m_pNetworkable; }
    // Marks the whole entity changed; an edict's change list of this frame is not enough to say
    // what a plug-in wrote behind the game's back.
    void StateChangedFully() { m_fStateFlags |= FL_EDICT_CHANGED | FL_FULL_EDICT_CHANGED; }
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
    int simTicksThisFrame;
    int network_protocol;
    CSaveRestoreData *pSaveData;
    bool m_bClient;
    int nTimestampNetworkingBase;
    int nTimestampRandomizeWindow;
};

enum MapLoadType_t { MapLoad_NewGame = 0, MapLoad_LoadGame, MapLoad_Transition, MapLoad_Background };

class CGlobalVars : public CGlobalVarsBase {
public:
    string_t mapname;
    int mapversion;
    string_t startspot;
    MapLoadType_t eLoadType;
    bool bMapLoadFailed;
    bool deathmatch;
    bool coop;
    bool teamplay;
    int maxEntities;
    // 2025 engine only; an engine of 2010 ends the structure before it.
    int serverCount;
};

}  // namespace ob
