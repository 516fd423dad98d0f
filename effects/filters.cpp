#include "effects/filters.h"

#include "bridge/entities.h"
#include "game/itempents.h"
#include "plugin/globals.h"
#include "plugin/players.h"
#include "public/edict.h"
#include "public/eiface.h"
#include "public/iplayerinfo.h"
#include "vstdlib/strtools.h"

int UTIL_EffectLoopCount(int configured) {
    if (configured <= 0) return 0;
    return configured > MAX_EFFECTS_PER_CALL ? MAX_EFFECTS_PER_CALL : configured;
}

MRecipientFilter::MRecipientFilter() {}

MRecipientFilter::MRecipientFilter(const MRecipientFilter &other) {
    for (int i = 0; i < other.GetRecipientCount(); ++i) AddPlayer(other.GetRecipientIndex(i));
}

MRecipientFilter::~MRecipientFilter() {}

bool MRecipientFilter::IsReliable() const { return false; }

bool MRecipientFilter::IsInitMessage() const { return false; }

int MRecipientFilter::GetRecipientCount() const { return m_Recipients.Count(); }

int MRecipientFilter::GetRecipientIndex(int slot) const {
    if (slot < 0 || slot >= GetRecipientCount()) return -1;
    return m_Recipients[slot];
}

void MRecipientFilter::AddRecipientsByPAS(const Vector &origin, int maxClients, IVEngineServer *engine) {
    if (maxClients == 1) {
        AddAllPlayers(1);
        return;
    }
    if (!engine) return;
    CBitVec<ABSOLUTE_PLAYER_LIMIT> bits;
    bits.ClearAll();
    engine->Message_DetermineMulticastRecipients(true, origin, bits);
    AddPlayersFromBitMask(bits);
}

// Clients 1 to maxClients, as AddAllPlayers counts them; a player the manager has no record
// of belongs to no team.
void MRecipientFilter::AddTeam(int team, IVEngineServer *engine, IPlayerInfoManager *playerInfo, int maxClients) {
    if (!engine || !playerInfo) return;
    if (maxClients > MAX_PLAYER_SLOTS) maxClients = MAX_PLAYER_SLOTS;
    for (int i = 1; i <= maxClients; ++i) {
        edict_t *edict = engine->PEntityOfEntIndex(i);
        if (!edict) continue;
        const char *className = edict->GetUnknown() ? edict->GetClassName() : "";
        if (!className || Q_stricmp(className, "player") != 0) continue;
        IPlayerInfo *info = playerInfo->GetPlayerInfo(edict);
        if (info && info->GetTeamIndex() == team) m_Recipients.AddToTail(i);
    }
}

void MRecipientFilter::AddPlayer(int index) {
    edict_t *edict = nullptr;
    if (IsValidPlayer(index, &edict)) m_Recipients.AddToTail(index);
}

void MRecipientFilter::AddAllPlayers(int maxClients) {
    m_Recipients.RemoveAll();
    for (int i = 1; i <= maxClients; ++i) AddPlayer(i);
}

void MRecipientFilter::AddPlayersFromBitMask(CBitVec<ABSOLUTE_PLAYER_LIMIT> &bits) {
    for (int bit = 0; bit < ABSOLUTE_PLAYER_LIMIT; ++bit)
        if (bits.IsBitSet(bit)) AddPlayer(bit + 1);
}

CPASFilters::CPASFilters(const Vector &origin, int maxClients, IVEngineServer *engine) {
    AddRecipientsByPAS(origin, maxClients, engine);
}

CPASFilters::~CPASFilters() {}

void UTIL_DispatchEffect(const char *name, const CEffectData &data) {
    if (!m_TempEnts || !m_TempEntsSystem_CC || !name) return;
    CPASFilters filter(data.m_vOrigin, UTIL_MaxClients(), m_Engine);
    SH_CALL(m_TempEntsSystem_CC, &ITempEntsSystem::DispatchEffect)(filter, 0.0f, data.m_vOrigin, name, data);
}

void UTIL_BloodSpray(const Vector &pos, const Vector &dir, int color, int amount, int flags) {
    CEffectData data;
    data.m_vOrigin = pos;
    data.m_vNormal = dir;
    data.m_flScale = (float)amount;
    data.m_fFlags = flags;
    data.m_nColor = (unsigned char)color;
    UTIL_DispatchEffect("bloodspray", data);
}

void UTIL_BloodImpact(const Vector &pos, const Vector &dir, int color, int amount) {
    CEffectData data;
    data.m_vOrigin = pos;
    data.m_vNormal = dir;
    data.m_flScale = (float)amount;
    data.m_nColor = (unsigned char)color;
    UTIL_DispatchEffect("bloodimpact", data);
}
