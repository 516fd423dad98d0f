// Who one message or temporary entity goes to: a list of player entity indices. Every add
// ends in AddPlayer, which takes only live players.
#pragma once
#include "public/irecipientfilter.h"
#include "tier1/bitvec.h"
#include "tier1/utlvector.h"

class IVEngineServer;
class IPlayerInfoManager;
class Vector;

class MRecipientFilter : public IRecipientFilter {
public:
    MRecipientFilter() {}
    MRecipientFilter(const MRecipientFilter &other);
    MRecipientFilter &operator=(const MRecipientFilter &) = delete;
    ~MRecipientFilter() override {}

    bool IsReliable() const override { return false; }
    bool IsInitMessage() const override { return false; }
    int GetRecipientCount() const override { return m_Recipients.Count(); }
    int GetRecipientIndex(int slot) const override;

    virtual void AddRecipientsByPAS(const Vector &origin, int maxClients, IVEngineServer *engine);
    virtual void AddTeam(int team, IVEngineServer *engine, IPlayerInfoManager *playerInfo, int maxClients);
    virtual void AddPlayer(int index);
    virtual void AddAllPlayers(int maxClients);
    virtual void AddPlayersFromBitMask(CBitVec<255> &bits);

private:
    CUtlVector<int> m_Recipients;
};
