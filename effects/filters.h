// Who an effect or a user message goes to, and the builders every blood effect is sent with.
#pragma once
#include "mathlib/vector.h"
#include "public/irecipientfilter.h"
#include "tier0/platform.h"
#include "tier1/bitvec.h"
#include "tier1/utlvector.h"

class IVEngineServer;
class IPlayerInfoManager;
class CEffectData;

// The engine's red blood, and the spray's drops and gore bits together.
#define BLOOD_COLOR_RED 247
#define BLOOD_SPRAY_FLAGS 3

// The most effects one loop of a hit, a pulse or a head shot sends, whatever its console
// variable says. The engine delivers at most 32 temporary entities per client and update, so
// this is far above any setting that shows more blood; it only keeps an absurd value from
// tying up the server inside one call.
#define MAX_EFFECTS_PER_CALL 256

// The loop count to use for a configured one: nothing for 0 or less, at most the cap.
int UTIL_EffectLoopCount(int configured);

// A list of player entity indices. The engine calls the first five operations; the add
// operations reach each other through the table, so their slot order is part of the class.
class MRecipientFilter : public IRecipientFilter {
public:
    MRecipientFilter();
    // Every recipient of the other filter is added again through AddPlayer.
    MRecipientFilter(const MRecipientFilter &other);
    MRecipientFilter &operator=(const MRecipientFilter &) = delete;
    // Virtual on Linux by inheritance; on Windows the engine never destroys a filter (its one
    // destructor slot is MSVC's, declared in the interface).
    ~MRecipientFilter();

    bool IsReliable() const override;
    bool IsInitMessage() const override;
    int GetRecipientCount() const override;
    // -1 for a slot outside the list.
    int GetRecipientIndex(int slot) const override;

    virtual void AddRecipientsByPAS(const Vector &origin, int maxClients, IVEngineServer *engine);
    virtual void AddTeam(int team, IVEngineServer *engine, IPlayerInfoManager *playerInfo, int maxClients);
    // Appends a valid player (slot 1..64 with a user id); anything else is left out.
    virtual void AddPlayer(int index);
    // Empties the list, then adds players 1..maxClients.
    virtual void AddAllPlayers(int maxClients);
    // Bit b stands for entity index b + 1; adds to what is there.
    virtual void AddPlayersFromBitMask(CBitVec<ABSOLUTE_PLAYER_LIMIT> &bits);

private:
    // Room for every player without touching the heap; only a list that repeats players
    // beyond that spills over.
    enum { INLINE_RECIPIENTS = 64 };
    void Append(int index);

    int m_iCount;
    int m_Recipients[INLINE_RECIPIENTS];
    CUtlVector<int> m_Overflow;
};

// The players who can hear a point (the engine's potentially audible set).
class CPASFilters : public MRecipientFilter {
public:
    CPASFilters(const Vector &origin, int maxClients, IVEngineServer *engine);
    ~CPASFilters();
};

// Sends one named effect to the audible set of its origin, past every hook on the
// temporary-entity system (the plug-in's own included).
void UTIL_DispatchEffect(const char *name, const CEffectData &data);
void UTIL_BloodSpray(const Vector &pos, const Vector &dir, int color, int amount, int flags);
void UTIL_BloodImpact(const Vector &pos, const Vector &dir, int color, int amount);
// Red blood at one spot: `impacts` "bloodimpact" effects, then `sprays` "bloodspray" effects,
// each its own message, as that many UTIL_BloodImpact and UTIL_BloodSpray calls would send
// them; the audible set of the spot is asked once for all of them.
void UTIL_BloodBurst(const Vector &pos, const Vector &dir, int impacts, int impactAmount, int sprays,
                     int sprayAmount, int sprayFlags);
