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

namespace {
// The tests a slot must pass to be the one of a user id: an edict in use, of the class
// "player", whose player is connected under that id.
bool SlotHoldsUser(int slot, int userId) {
    edict_t *edict = m_Engine->PEntityOfEntIndex(slot);
    if (IsFreeOrNull(edict)) return false;
    const char *className = EdictClassName(edict);
    if (!className || Q_stricmp(className, "player") != 0) return false;
    IPlayerInfo *info = m_PlayerInfoManager->GetPlayerInfo(edict);
    return info && info->IsConnected() && info->GetUserID() == userId;
}

// Where each user id was last found, filed by the id's low bits. Every game event asks for its
// players by user id; the slot remembered is only a guess, taken after it passes the same
// tests as the scan, so a player who left (and whoever has his slot now) is never mistaken
// for him. The engine hands out every user id once, so no other slot can hold the same one.
struct UserSlot {
    int iUserId;
    int iSlot;  // 0: nothing remembered
};
const unsigned int kUserSlotCount = 128;
UserSlot s_UserSlots[kUserSlotCount];
}  // namespace

int UTIL_EntIdxOfUserIdx(int userId) {
    int maxClients = UTIL_MaxClients();
    UserSlot &remembered = s_UserSlots[(unsigned int)userId % kUserSlotCount];
    if (remembered.iSlot >= 1 && remembered.iSlot <= maxClients && remembered.iUserId == userId &&
        SlotHoldsUser(remembered.iSlot, userId))
        return remembered.iSlot;
    for (int slot = 1; slot <= maxClients; ++slot) {
        if (!SlotHoldsUser(slot, userId)) continue;
        remembered.iUserId = userId;
        remembered.iSlot = slot;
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
