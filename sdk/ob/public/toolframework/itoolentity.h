// The game's entity tools (VSERVERTOOLS001-003, one object): what the Episode One plug-in found
// by symbol or byte pattern in the server image, the game now offers by name: creating, keying,
// spawning and removing entities (SetKeyValue calls the entity's own virtual KeyValue,
// RemoveEntity is UTIL_Remove) and the temporary-entity system. Slots 34 and up exist only on an
// object offered as VSERVERTOOLS003.
#pragma once
#include "ob/public/edict.h"
#include "ob/public/interface.h"
#include "ob/tier0/platform.h"

namespace ob {

// All three names lead to the same class here, but the name decides how much of the table may be
// used. Code that obtained the object under 001 or 002 must stay below slot 34, because nothing in
// the type prevents a call beyond the end of a shorter table.
#define VSERVERTOOLS_INTERFACE_VERSION_1 "VSERVERTOOLS001"
#define VSERVERTOOLS_INTERFACE_VERSION_2 "VSERVERTOOLS002"
#define VSERVERTOOLS_INTERFACE_VERSION "VSERVERTOOLS003"

class IClientEntity;
class IEntityFactoryDictionary;
class IEntityFindFilter;
class ITempEntsSystem;
class CTakeDamageInfo;

// The base contributes a virtual destructor, two entries on Linux and one on Windows.
// GetIServerEntity is therefore slot 2 on Linux and 1 on Windows, and methods without overloads
// stay one lower on Windows throughout.
class IServerTools : public IBaseInterface {
public:
    virtual IServerEntity *GetIServerEntity(IClientEntity *) = 0;
    virtual bool SnapPlayerToPosition(const Vector &, const QAngle &, IClientEntity *) = 0;
    virtual bool GetPlayerPosition(Vector &, QAngle &, IClientEntity *) = 0;
    virtual bool SetPlayerFOV(int, IClientEntity *) = 0;
    virtual int GetPlayerFOV(IClientEntity *) = 0;
    virtual bool IsInNoClipMode(IClientEntity *) = 0;
    virtual CBaseEntity *FirstEntity() = 0;
    virtual CBaseEntity *NextEntity(CBaseEntity *) = 0;
    virtual CBaseEntity *FindEntityByHammerID(int) = 0;
    virtual bool GetKeyValue(CBaseEntity *, const char *, char *, int) = 0;
#if defined(_WIN32)
    // Reversed for MSVC's overload order. On Windows Vector, float and string are slots 11, 12 and
    // 13; on Linux string, float and Vector are 12, 13 and 14. An int variable given as the value
    // converts silently to the float version.
    virtual bool SetKeyValue(CBaseEntity *pEntity, const char *szField, const Vector &vecValue) = 0;
    virtual bool SetKeyValue(CBaseEntity *pEntity, const char *szField, float flValue) = 0;
    virtual bool SetKeyValue(CBaseEntity *pEntity, const char *szField, const char *szValue) = 0;
#else
    virtual bool SetKeyValue(CBaseEntity *pEntity, const char *szField, const char *szValue) = 0;
    virtual bool SetKeyValue(CBaseEntity *pEntity, const char *szField, float flValue) = 0;
    virtual bool SetKeyValue(CBaseEntity *pEntity, const char *szField, const Vector &vecValue) = 0;
#endif
    // The usual sequence is to create, set the key values, then call DispatchSpawn, because an
    // entity's spawn code reads the values set before it. Creation alone leaves the entity
    // unspawned.
    virtual CBaseEntity *CreateEntityByName(const char *szClassName) = 0;
    virtual void DispatchSpawn(CBaseEntity *pEntity) = 0;
    virtual void ReloadParticleDefintions(const char *, const void *, int) = 0;
    virtual void AddOriginToPVS(const Vector &) = 0;
    virtual void MoveEngineViewTo(const Vector &, const QAngle &) = 0;
    virtual bool DestroyEntityByHammerId(int) = 0;
    virtual CBaseEntity *GetBaseEntityByEntIndex(int) = 0;
    // UTIL_Remove defers the deletion, so the entity's memory outlives this call.
    // RemoveEntityImmediate does not wait, and pointers to the entity are dangling once it
    // returns.
    virtual void RemoveEntity(CBaseEntity *pEntity) = 0;
    virtual void RemoveEntityImmediate(CBaseEntity *) = 0;
    virtual IEntityFactoryDictionary *GetEntityFactoryDictionary() = 0;
#if defined(_WIN32)
    // The reversal and the shorter Windows destructor cancel out for the two-argument version,
    // which is slot 25 on both platforms. The three-argument one is 24 on Windows and 26 on Linux.
    virtual void SetMoveType(CBaseEntity *, int, int) = 0;
    virtual void SetMoveType(CBaseEntity *, int) = 0;
#else
    virtual void SetMoveType(CBaseEntity *, int) = 0;
    virtual void SetMoveType(CBaseEntity *, int, int) = 0;
#endif
    virtual void ResetSequence(CBaseAnimating *, int) = 0;
    virtual void ResetSequenceInfo(CBaseAnimating *) = 0;
    // Multi-damage is gathered in shared game state: clear it, add each hit, then apply the total.
    // Leaving out the clear can carry over damage gathered earlier.
    virtual void ClearMultiDamage() = 0;
    virtual void ApplyMultiDamage() = 0;
    virtual void AddMultiDamage(const CTakeDamageInfo &, CBaseEntity *) = 0;
    virtual void RadiusDamage(const CTakeDamageInfo &, const Vector &, float, int, CBaseEntity *) = 0;
    virtual ITempEntsSystem *GetTempEntsSystem() = 0;
    // Slot 34 in the Linux count, so this is the first method that needs the 003 name; on Windows
    // it is 33. GetTempEntsSystem just above is still within the older tables.
    virtual CBaseTempEntity *GetTempEntList() = 0;
    virtual CGlobalEntityList *GetEntityList() = 0;
    virtual bool IsEntityPtr(void *) = 0;
    // The first argument is where the search resumes: null starts at the beginning of the list,
    // and passing the previous result finds the next match. The Nearest variants take no such
    // entity and yield a single result.
    virtual CBaseEntity *FindEntityByClassname(CBaseEntity *, const char *) = 0;
    virtual CBaseEntity *FindEntityByName(CBaseEntity *, const char *, CBaseEntity *, CBaseEntity *, CBaseEntity *,
                                          IEntityFindFilter *) = 0;
    virtual CBaseEntity *FindEntityInSphere(CBaseEntity *, const Vector &, float) = 0;
    virtual CBaseEntity *FindEntityByTarget(CBaseEntity *, const char *) = 0;
    virtual CBaseEntity *FindEntityByModel(CBaseEntity *, const char *) = 0;
    virtual CBaseEntity *FindEntityByNameNearest(const char *, const Vector &, float, CBaseEntity *, CBaseEntity *,
                                                 CBaseEntity *) = 0;
    virtual CBaseEntity *FindEntityByNameWithin(CBaseEntity *, const char *, const Vector &, float, CBaseEntity *,
                                                CBaseEntity *, CBaseEntity *) = 0;
    virtual CBaseEntity *FindEntityByClassnameNearest(const char *, const Vector &, float) = 0;
#if defined(_WIN32)
    // Reversed once more. The radius version is slot 45 on both platforms, while the one taking
    // two vectors is 44 on Windows and 46 on Linux.
    virtual CBaseEntity *FindEntityByClassnameWithin(CBaseEntity *, const char *, const Vector &, const Vector &) = 0;
    virtual CBaseEntity *FindEntityByClassnameWithin(CBaseEntity *, const char *, const Vector &, float) = 0;
#else
    virtual CBaseEntity *FindEntityByClassnameWithin(CBaseEntity *, const char *, const Vector &, float) = 0;
    virtual CBaseEntity *FindEntityByClassnameWithin(CBaseEntity *, const char *, const Vector &, const Vector &) = 0;
#endif
    virtual CBaseEntity *FindEntityGeneric(CBaseEntity *, const char *, CBaseEntity *, CBaseEntity *,
                                           CBaseEntity *) = 0;
    virtual CBaseEntity *FindEntityGenericWithin(CBaseEntity *, const char *, const Vector &, float, CBaseEntity *,
                                                 CBaseEntity *, CBaseEntity *) = 0;
    virtual CBaseEntity *FindEntityGenericNearest(const char *, const Vector &, float, CBaseEntity *, CBaseEntity *,
                                                  CBaseEntity *) = 0;
    virtual CBaseEntity *FindEntityNearestFacing(const Vector &, const Vector &, float) = 0;
    virtual CBaseEntity *FindEntityClassNearestFacing(const Vector &, const Vector &, float, char *) = 0;
    virtual CBaseEntity *FindEntityProcedural(const char *, CBaseEntity *, CBaseEntity *, CBaseEntity *) = 0;
};

}  // namespace ob
