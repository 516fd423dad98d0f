/*
 * Builds recipient lists and sends blood effects to the players who can hear a spot. The list
 * keeps its first entries inline and the rest in an overflow vector, with m_iCount deciding which
 * one a slot belongs to. The effect builders fill a CEffectData, collect the audible players in a
 * CPASFilters and hand both to SendEffect. Callers of SendEffect must first check that the
 * temporary-entity call class exists.
 */
#include "effects/filters.h"

#include "bridge/entities.h"
#include "game/itempents.h"
#include "plugin/globals.h"
#include "plugin/players.h"
#include "public/edict.h"
#include "public/eiface.h"
#include "public/iplayerinfo.h"
#include "vstdlib/strtools.h"

// With the cap at 256, -5 gives 0, 10 stays 10 and 300 becomes 256.
int UTIL_EffectLoopCount(int configured) {
    if (configured <= 0) return 0;
    return configured > MAX_EFFECTS_PER_CALL ? MAX_EFFECTS_PER_CALL : configured;
}

MRecipientFilter::MRecipientFilter() : m_iCount(0) {}

// Going through AddPlayer checks each index again, so a player who is no longer valid is dropped
// from the copy.
MRecipientFilter::MRecipientFilter(const MRecipientFilter &other) : m_iCount(0) {
    for (int i = 0; i < other.GetRecipientCount(); ++i) AddPlayer(other.GetRecipientIndex(i));
}

MRecipientFilter::~MRecipientFilter() {}

bool MRecipientFilter::IsReliable() const { return false; }

bool MRecipientFilter::IsInitMessage() const { return false; }

int MRecipientFilter::GetRecipientCount() const { return m_iCount; }

int MRecipientFilter::GetRecipientIndex(int slot) const {
    if (slot < 0 || slot >= m_iCount) return -1;
    // Slot 70 is overflow entry 6, since the first 64 live in the inline array.
    return slot < INLINE_RECIPIENTS ? m_Recipients[slot] : m_Overflow[slot - INLINE_RECIPIENTS];
}

// Neither validity nor duplicates are checked here. The count must grow after the store, because
// its old value picks the place.
void MRecipientFilter::Append(int index) {
    if (m_iCount < INLINE_RECIPIENTS)
        m_Recipients[m_iCount] = index;
    else
        m_Overflow.AddToTail(index);
    ++m_iCount;
}

void MRecipientFilter::AddRecipientsByPAS(const Vector &origin, int maxClients, IVEngineServer *engine) {
    // A lone client needs no audibility query. This path empties the list first, whereas the
    // multicast path below adds to it.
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
        // The class name is read only when the edict has an entity behind it; otherwise the empty
        // name fails the player comparison.
        const char *className = edict->GetUnknown() ? edict->GetClassName() : "";
        if (!className || Q_stricmp(className, "player") != 0) continue;
        IPlayerInfo *info = playerInfo->GetPlayerInfo(edict);
        if (info && info->GetTeamIndex() == team) Append(i);
    }
}

void MRecipientFilter::AddPlayer(int index) {
    edict_t *edict = nullptr;
    if (IsValidPlayer(index, &edict)) Append(index);
}

void MRecipientFilter::AddAllPlayers(int maxClients) {
    // Count and overflow must be cleared together: a leftover overflow entry would later be
    // returned for slot 64.
    m_iCount = 0;
    m_Overflow.RemoveAll();
    for (int i = 1; i <= maxClients; ++i) AddPlayer(i);
}

// A word at a time, each set bit taken lowest first: the same players in the same order as a
// walk of all the bits, without looking at the clear ones.
void MRecipientFilter::AddPlayersFromBitMask(CBitVec<ABSOLUTE_PLAYER_LIMIT> &bits) {
    for (int word = 0; word < bits.GetNumDWords(); ++word) {
        unsigned int set = bits.GetDWord(word);
        while (set) {
            // Bit 3 of word 1 is bit 35, which adds player 36. The loop condition keeps zero away
            // from __builtin_ctz, whose result is undefined for it.
            int bit = word * 32 + __builtin_ctz(set);
            // Clears the lowest set bit, so the loop runs once per player in the word.
            set &= set - 1;
            // The last word may have room beyond the limit; bits come in ascending order, so
            // nothing after this one can be valid either.
            if (bit >= ABSOLUTE_PLAYER_LIMIT) return;
            AddPlayer(bit + 1);
        }
    }
}

CPASFilters::CPASFilters(const Vector &origin, int maxClients, IVEngineServer *engine) {
    AddRecipientsByPAS(origin, maxClients, engine);
}

CPASFilters::~CPASFilters() {}

namespace {
// One effect message, past every hook on the temporary-entity system.
void SendEffect(IRecipientFilter &filter, const char *name, const CEffectData &data) {
    // SH_CALL goes through the call class to the original function, which is what skips the hooks.
    SH_CALL(m_TempEntsSystem_CC, &ITempEntsSystem::DispatchEffect)(filter, 0.0f, data.m_vOrigin, name, data);
}
}  // namespace

void UTIL_DispatchEffect(const char *name, const CEffectData &data) {
    if (!m_TempEnts || !m_TempEntsSystem_CC || !name) return;
    CPASFilters filter(data.m_vOrigin, UTIL_MaxClients(), m_Engine);
    SendEffect(filter, name, data);
}

void UTIL_BloodSpray(const Vector &pos, const Vector &dir, int color, int amount, int flags) {
    CEffectData data;
    data.m_vOrigin = pos;
    data.m_vNormal = dir;
    data.m_flScale = (float)amount;
    data.m_fFlags = flags;
    // The colour is cut to one byte: 247 fits, while 256 would become 0.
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

// Nothing in a burst can change who hears its spot, so one audible set serves every squirt.
void UTIL_BloodBurst(const Vector &pos, const Vector &dir, int impacts, int impactAmount, int sprays,
                     int sprayAmount, int sprayFlags) {
    // Leaving early also saves the audibility query when there is nothing to send.
    if ((impacts <= 0 && sprays <= 0) || !m_TempEnts || !m_TempEntsSystem_CC) return;
    CPASFilters filter(pos, UTIL_MaxClients(), m_Engine);
    CEffectData data;
    data.m_vOrigin = pos;
    data.m_vNormal = dir;
    data.m_nColor = (unsigned char)BLOOD_COLOR_RED;
    data.m_flScale = (float)impactAmount;
    for (int i = 0; i < impacts; ++i) SendEffect(filter, "bloodimpact", data);
    // The same data block is reused for the sprays. The flags are set only now, so the impacts
    // above go out without them.
    data.m_flScale = (float)sprayAmount;
    data.m_fFlags = sprayFlags;
    for (int i = 0; i < sprays; ++i) SendEffect(filter, "bloodspray", data);
}
