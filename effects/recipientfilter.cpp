/*
 * Collects player entity indices, which the sender reads back by count and slot. The PAS, bit mask
 * and copy paths go through AddPlayer, which drops an index IsValidPlayer rejects, while AddTeam
 * makes its own checks and appends directly. Successive calls add up and duplicates are kept; only
 * AddAllPlayers empties the list first.
 */
#include "effects/recipientfilter.h"

#include "bridge/entities.h"
#include "public/edict.h"
#include "public/eiface.h"
#include "public/iplayerinfo.h"
#include "vstdlib/strtools.h"

MRecipientFilter::MRecipientFilter(const MRecipientFilter &other) : IRecipientFilter() {
    // Each index is checked again, so a player no longer valid is left out of the copy.
    for (int i = 0; i < other.GetRecipientCount(); ++i) AddPlayer(other.GetRecipientIndex(i));
}

int MRecipientFilter::GetRecipientIndex(int slot) const {
    if (slot < 0 || slot >= m_Recipients.Count()) return -1;
    return m_Recipients[slot];
}

void MRecipientFilter::AddRecipientsByPAS(const Vector &origin, int maxClients, IVEngineServer *engine) {
    // A single-player game needs no audibility test, so this case works even without an engine
    // pointer.
    if (maxClients == 1) {
        AddAllPlayers(1);
        return;
    }
    if (!engine) return;
    CBitVec<255> bits;
    engine->Message_DetermineMulticastRecipients(true, origin, bits);
    AddPlayersFromBitMask(bits);
}

void MRecipientFilter::AddTeam(int team, IVEngineServer *engine, IPlayerInfoManager *playerInfo, int maxClients) {
    if (!engine || !playerInfo) return;
    for (int i = 1; i <= maxClients; ++i) {
        edict_t *edict = engine->PEntityOfEntIndex(i);
        if (!edict || Q_stricmp(edict->GetClassName(), "player") != 0) continue;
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

void MRecipientFilter::AddPlayersFromBitMask(CBitVec<255> &bits) {
    // Bit 0 stands for entity 1, as entity 0 is the world: bits 0 and 3 add players 1 and 4.
    for (int bit = 0; bit < 255; ++bit)
        if (bits.IsBitSet(bit)) AddPlayer(bit + 1);
}
