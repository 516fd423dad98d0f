#include "bridge/entities.h"

#include "bridge/offsets.h"
#include "bridge/vfuncs.h"
#include "plugin/globals.h"
#include "plugin/players.h"
#include "public/edict.h"
#include "public/eiface.h"
#include "public/iplayerinfo.h"
#include "vstdlib/strtools.h"

namespace {
bool IsFreeOrNull(const edict_t *edict) { return !edict || edict->IsFree(); }

// The class name a slot's edict answers; an edict without an entity has the empty name.
const char *EdictClassName(edict_t *edict) {
    if (!edict->GetUnknown()) return "";
    IServerNetworkable *networkable = edict->GetNetworkable();
    return networkable ? networkable->GetClassName() : nullptr;
}
}  // namespace

bool IsValidPlayer(edict_t *edict, int *index) {
    if (IsFreeOrNull(edict)) return false;
    if (m_Engine->GetPlayerUserId(edict) == -1) return false;
    if (index) *index = m_Engine->IndexOfEdict(edict);
    return true;
}

bool IsValidPlayer(CBaseEntity *entity, int *index) {
    if (!entity) return false;
    return IsValidPlayer(m_GameEnts->BaseEntityToEdict(entity), index);
}

bool IsValidPlayer(int slot, edict_t **edict) {
    edict_t *found = (slot >= 1 && slot <= MAX_PLAYER_SLOTS) ? m_Engine->PEntityOfEntIndex(slot) : nullptr;
    if (found && IsValidPlayer(found, (int *)nullptr)) {
        *edict = found;
        return true;
    }
    *edict = nullptr;
    return false;
}

bool IsValidPlayer(int slot, CBaseEntity **entity) {
    edict_t *edict = nullptr;
    CBaseEntity *found = nullptr;
    if (IsValidPlayer(slot, &edict)) {
        IServerUnknown *unknown = edict->GetUnknown();
        found = unknown ? unknown->GetBaseEntity() : nullptr;
    }
    if (found && IsValidPlayer(found, (int *)nullptr)) {
        *entity = found;
        return true;
    }
    *entity = nullptr;
    return false;
}

bool IsValidEnt(edict_t *edict) { return !IsFreeOrNull(edict); }

bool IsValidEnt(CBaseEntity *entity) { return entity && IsValidEnt(m_GameEnts->BaseEntityToEdict(entity)); }

int UTIL_EntIdxOfUserIdx(int userId) {
    int maxClients = UTIL_MaxClients();
    for (int slot = 1; slot <= maxClients; ++slot) {
        edict_t *edict = m_Engine->PEntityOfEntIndex(slot);
        if (IsFreeOrNull(edict)) continue;
        const char *className = EdictClassName(edict);
        if (!className || Q_stricmp(className, "player") != 0) continue;
        IPlayerInfo *info = m_PlayerInfoManager->GetPlayerInfo(edict);
        if (!info || !info->IsConnected() || info->GetUserID() != userId) continue;
        return slot;
    }
    return 0;
}

edict_t *EdictOfUserId(int userId) {
    for (int slot = 1; slot <= MAX_PLAYER_SLOTS; ++slot) {
        edict_t *edict = m_Engine->PEntityOfEntIndex(slot);
        if (IsFreeOrNull(edict)) continue;
        const char *className = EdictClassName(edict);
        if (!className || Q_stricmp(className, "player") != 0) continue;
        if (m_Engine->GetPlayerUserId(edict) == userId) return edict;
    }
    return nullptr;
}

CBaseEntity *UTIL_GetPlayerRagDoll(edict_t *player) {
    if (IsFreeOrNull(player)) return nullptr;
    CBaseHandle handle;
    if (!UTIL_GetProperty<CBaseHandle>(g_Offsets[OFFSET_RAGDOLL], player, &handle)) {
        g_SMAPI->LogMsg(g_PLAPI, "ERROR: Couldnt get pHandle !");
        return nullptr;
    }
    int index = handle.GetEntryIndex();
    if (index == 0) {
        g_SMAPI->LogMsg(g_PLAPI, "ERROR: Couldnt get EntryIndex for ragdoll.");
        return nullptr;
    }
    edict_t *edict = m_Engine->PEntityOfEntIndex(index);
    if (IsFreeOrNull(edict)) return nullptr;
    IServerUnknown *unknown = edict->GetUnknown();
    CBaseEntity *ragdoll = unknown ? unknown->GetBaseEntity() : nullptr;
    if (!ragdoll) g_SMAPI->LogMsg(g_PLAPI, "ERROR: Couldnt get BaseEntity for ragdoll.");
    return ragdoll;
}

void UTIL_RemoveRagDoll(edict_t *player) {
    if (IsFreeOrNull(player)) return;
    CBaseEntity *ragdoll = UTIL_GetPlayerRagDoll(player);
    if (ragdoll) UTIL_Remove(ragdoll);
}
