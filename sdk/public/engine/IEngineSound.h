/*
 * Declares the table through which server code asks the engine to precache, play and stop sounds.
 * A sample is precached first, then emitted to the clients named by a recipient filter, and can
 * later be stopped by entity, channel and sample or through its guid. The class holds no data, and
 * calls reach the engine by slot number, so the order of declarations must match the engine's
 * table on each platform.
 */
#pragma once
#include "mathlib/vector.h"
#include "tier1/utlvector.h"

#define IENGINESOUND_SERVER_INTERFACE_VERSION "IEngineSoundServer003"

class IRecipientFilter;
struct SndInfo_t;
enum soundlevel_t : int;

// IEngineSoundServer003. No destructor: slot 0 is PrecacheSound. The two EmitSound overloads
// (attenuation as a float, or as a sound level) sit in MSVC's reverse order on Windows.
class IEngineSound {
public:
    virtual bool PrecacheSound(const char *pSample, bool bPreload = false) = 0;
    virtual bool IsSoundPrecached(const char *pSample) = 0;
    virtual void PrefetchSound(const char *pSample) = 0;
    virtual float GetSoundDuration(const char *pSample) = 0;
#if defined(_WIN32)
    // With a compiler that lays out slots in declaration order, such as mingw, this overload gets
    // slot 4 and the attenuation one slot 5; the other branch gives the opposite. Swapping them
    // would make the engine read a float as an integer level, or the reverse.
    virtual void EmitSound(IRecipientFilter &filter, int iEntIndex, int iChannel, const char *pSample, float flVolume,
                           soundlevel_t iSoundlevel, int iFlags = 0, int iPitch = 100,
                           const Vector *pOrigin = nullptr, const Vector *pDirection = nullptr,
                           CUtlVector<Vector> *pUtlVecOrigins = nullptr, bool bUpdatePositions = true,
                           float soundtime = 0.0f, int speakerentity = -1) = 0;
    virtual void EmitSound(IRecipientFilter &filter, int iEntIndex, int iChannel, const char *pSample, float flVolume,
                           float flAttenuation, int iFlags = 0, int iPitch = 100, const Vector *pOrigin = nullptr,
                           const Vector *pDirection = nullptr, CUtlVector<Vector> *pUtlVecOrigins = nullptr,
                           bool bUpdatePositions = true, float soundtime = 0.0f, int speakerentity = -1) = 0;
#else
    // The sixth argument picks the overload. A plain integer converts to float but not to the
    // enum, so passing 75 selects this one with an attenuation of 75.0; cast to soundlevel_t to
    // mean a level.
    virtual void EmitSound(IRecipientFilter &filter, int iEntIndex, int iChannel, const char *pSample, float flVolume,
                           float flAttenuation, int iFlags = 0, int iPitch = 100, const Vector *pOrigin = nullptr,
                           const Vector *pDirection = nullptr, CUtlVector<Vector> *pUtlVecOrigins = nullptr,
                           bool bUpdatePositions = true, float soundtime = 0.0f, int speakerentity = -1) = 0;
    virtual void EmitSound(IRecipientFilter &filter, int iEntIndex, int iChannel, const char *pSample, float flVolume,
                           soundlevel_t iSoundlevel, int iFlags = 0, int iPitch = 100,
                           const Vector *pOrigin = nullptr, const Vector *pDirection = nullptr,
                           CUtlVector<Vector> *pUtlVecOrigins = nullptr, bool bUpdatePositions = true,
                           float soundtime = 0.0f, int speakerentity = -1) = 0;
#endif
    virtual void EmitSentenceByIndex(IRecipientFilter &filter, int iEntIndex, int iChannel, int iSentenceIndex,
                                     float flVolume, soundlevel_t iSoundlevel, int iFlags = 0, int iPitch = 100,
                                     const Vector *pOrigin = nullptr, const Vector *pDirection = nullptr,
                                     CUtlVector<Vector> *pUtlVecOrigins = nullptr, bool bUpdatePositions = true,
                                     float soundtime = 0.0f, int speakerentity = -1) = 0;
    virtual void StopSound(int iEntIndex, int iChannel, const char *pSample) = 0;
    virtual void StopAllSounds(bool bClearBuffers) = 0;
    virtual void SetRoomType(IRecipientFilter &filter, int roomType) = 0;
    virtual void SetPlayerDSP(IRecipientFilter &filter, int dspType, bool fastReset) = 0;
    virtual void EmitAmbientSound(const char *pSample, float flVolume, int iPitch = 100, int flags = 0,
                                  float soundtime = 0.0f) = 0;
    virtual float GetDistGainFromSoundLevel(soundlevel_t soundlevel, float dist) = 0;
    // Ask right after emitting, since the next sound replaces the value. The guid is what the
    // three methods below take.
    virtual int GetGuidForLastSoundEmitted() = 0;
    virtual bool IsSoundStillPlaying(int guid) = 0;
    virtual void StopSoundByGuid(int guid) = 0;
    virtual void SetVolumeByGuid(int guid, float fvol) = 0;
    virtual void GetActiveSounds(CUtlVector<SndInfo_t> &sndlist) = 0;
    virtual void PrecacheSentenceGroup(const char *pGroupName) = 0;

protected:
    // Keeps the object from being deleted through this interface without adding a slot to the
    // table.
    ~IEngineSound() {}
};
