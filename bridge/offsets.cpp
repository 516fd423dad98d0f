/*
 * Looks up entity field offsets by name, ignoring case, in the send tables of the game server's
 * network classes and in the data maps of a live entity. UTIL_FindOffsets runs the lookups for the
 * plug-in and leaves the results in globals that the typed accessors take as offsets. A failed
 * lookup yields 0, and UTIL_GetProperty and UTIL_SetProperty refuse offsets below 1, so a missing
 * field becomes a failed access instead of a write over the start of the entity.
 */
#include "bridge/offsets.h"

#include "bridge/vfuncs.h"
#include "game/datamap.h"
#include "game/server_class.h"
#include "plugin/globals.h"
#include "public/eiface.h"
#include "vstdlib/strtools.h"

int g_Offsets[OFFSET_COUNT];
int g_RenderModeOffset = 0;

namespace {
void LogMissing(const char *className, const char *propName) {
    g_SMAPI->LogMsg(g_PLAPI, "ERROR: No Offset for %s::%s", className, propName);
}
}  // namespace

// Searches just the props listed directly in the class's own table; a prop that sits in a nested
// table is not descended into and counts as missing. With m_ServerDll null the loop never runs and
// the miss is logged.
int UTIL_FindOffset(const char *className, const char *propName) {
    for (ServerClass *cls = m_ServerDll ? m_ServerDll->GetAllServerClasses() : nullptr; cls; cls = cls->m_pNext) {
        if (Q_stricmp(cls->GetName(), className) != 0) continue;
        SendTable *table = cls->m_pTable;
        int count = table ? table->GetNumProps() : 0;
        for (int i = 0; i < count; ++i) {
            SendProp *prop = table->GetProp(i);
            if (Q_stricmp(prop->GetName(), propName) == 0) return prop->GetOffset();
        }
        // The class was found but lacks the prop, so the remaining classes are skipped and the
        // miss is logged below.
        break;
    }
    LogMissing(className, propName);
    return 0;
}

// Starts at the entity's own map and climbs baseMap until the class name matches, so className may
// name a base class of the entity. A null entity ends in the last log line, the one that reports
// no data map.
int UTIL_FindOffsetMap(CBaseEntity *entity, const char *className, const char *fieldName) {
    for (datamap_t *map = entity ? CBaseEntity_GetDataDescMap(entity) : nullptr; map; map = map->baseMap) {
        if (Q_stricmp(map->dataClassName, className) != 0) continue;
        for (int i = 0; i < map->dataNumFields; ++i) {
            const typedescription_t &field = map->dataDesc[i];
            if (field.fieldName && Q_stricmp(field.fieldName, fieldName) == 0)
                return field.fieldOffset[TD_OFFSET_NORMAL];
        }
        LogMissing(className, fieldName);
        return 0;
    }
    g_SMAPI->LogMsg(g_PLAPI, "ERROR: No Offset for %s::%s - Dmap:%s", className, fieldName, "No");
    return 0;
}

// Goes one level deeper than UTIL_FindOffset: class, then table prop, then prop, then optionally a
// prop inside that one. The result is the offset the last prop itself carries; those of the tables
// passed on the way are not added.
int UTIL_FindOffsetTable(const char *className, const char *tableName, const char *propName,
                         const char *subPropName) {
    SendTable *nested = nullptr;
    for (ServerClass *cls = m_ServerDll ? m_ServerDll->GetAllServerClasses() : nullptr; cls; cls = cls->m_pNext) {
        if (Q_stricmp(cls->GetName(), className) != 0 || !cls->m_pTable) continue;
        for (int i = 0; i < cls->m_pTable->GetNumProps(); ++i) {
            SendProp *prop = cls->m_pTable->GetProp(i);
            if (Q_stricmp(prop->GetName(), tableName) == 0) {
                nested = prop->GetDataTable();
                break;
            }
        }
    }
    if (!nested || nested->GetNumProps() == 0) return 0;

    for (int i = 0; i < nested->GetNumProps(); ++i) {
        SendProp *prop = nested->GetProp(i);
        g_SMAPI->LogMsg(g_PLAPI, "Prop: %s", prop->GetName());
        if (Q_stricmp(prop->GetName(), propName) != 0) continue;
        // A null or empty subPropName means the prop itself is wanted.
        if (!subPropName || !subPropName[0]) return prop->GetOffset();
        SendTable *inner = prop->GetDataTable();
        for (int j = 0; inner && j < inner->GetNumProps(); ++j) {
            SendProp *sub = inner->GetProp(j);
            if (Q_stricmp(sub->GetName(), subPropName) == 0) return sub->GetOffset();
        }
        return 0;
    }
    return 0;
}

void UTIL_FindOffsets() {
    g_Offsets[OFFSET_RAGDOLL] = UTIL_FindOffset(sPlayerClass ? sPlayerClass : "", "m_hRagdoll");
    g_Offsets[OFFSET_HEALTH] = UTIL_FindOffset("CBasePlayer", "m_iHealth");
    g_Offsets[OFFSET_MASS] = UTIL_FindOffset("CPhysicsPropMultiplayer", "m_fMass");
    g_Offsets[OFFSET_PHYSICSMODE] = UTIL_FindOffset("CPhysicsPropMultiplayer", "m_iPhysicsMode");
    g_Offsets[OFFSET_COLLISIONGROUP] = UTIL_FindOffset("CBaseEntity", "m_CollisionGroup");

    // Edict 0 is the world. Its data map chain is used to reach the "CBaseEntity" level, so no
    // player has to be connected yet.
    edict_t *worldEdict = m_Engine ? m_Engine->PEntityOfEntIndex(0) : nullptr;
    IServerUnknown *worldUnknown = worldEdict ? worldEdict->GetUnknown() : nullptr;
    CBaseEntity *world = worldUnknown ? worldUnknown->GetBaseEntity() : nullptr;
    // Without a world entity these two slots keep the values they had before the call.
    if (world) {
        g_Offsets[OFFSET_TAKEDAMAGE] = UTIL_FindOffsetMap(world, "CBaseEntity", "m_takedamage");
        g_Offsets[OFFSET_MOVETYPE] = UTIL_FindOffsetMap(world, "CBaseEntity", "m_MoveType");
    }

    g_Offsets[OFFSET_OWNERENTITY] = UTIL_FindOffset("CBaseEntity", "m_hOwnerEntity");
    g_Offsets[OFFSET_MODELINDEX] = UTIL_FindOffset("CBaseEntity", "m_nModelIndex");
    g_RenderModeOffset = UTIL_FindOffset("CBaseEntity", "m_nRenderMode");
}
