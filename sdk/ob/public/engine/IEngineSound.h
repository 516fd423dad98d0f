// The engine's sound interface, IEngineSoundServer003: the name of Episode One's, but EmitSound
// and EmitSentenceByIndex gained parameters and the 2025 engine appends audio streams.
#pragma once
#include "ob/public/irecipientfilter.h"
#include "ob/tier0/platform.h"

namespace ob {

// Declares the server's table for playing, stopping and tracking sounds. A sound is emitted to the
// players in a recipient filter, and can then be followed by the guid the engine gave it. Since
// the version string does not tell the generations apart, a successful lookup proves nothing about
// the layout, and the caller must already know which engine it runs in.
#define IENGINESOUND_SERVER_INTERFACE_VERSION "IEngineSoundServer003"

enum soundlevel_t : int;
struct SndInfo_t;
class IAudioOutputStream;
struct AudioState_t;
template <class T>
class CUtlVector;

// No destructor: slot 0 is PrecacheSound.
class IEngineSound {
public:
    virtual bool PrecacheSound(const char *pSample, bool bPreload = false, bool bIsUISound = false) = 0;
    virtual bool IsSoundPrecached(const char *) = 0;
    virtual void PrefetchSound(const char *) = 0;
    virtual float GetSoundDuration(const char *) = 0;
#if defined(_WIN32)
    // Both branches hold the same two overloads in opposite order, filling slots 4 and 5, so
    // EmitSentenceByIndex is 6 either way; change a signature in both. The sixth parameter picks
    // the overload: a plain 75 converts to float but not to soundlevel_t, so it is taken as an
    // attenuation of 75.0 unless cast.
    virtual void EmitSound(IRecipientFilter &, int, int, const char *, float, soundlevel_t, int, int, int,
                           const Vector *, const Vector *, CUtlVector<Vector> *, bool, float, int) = 0;
    virtual void EmitSound(IRecipientFilter &, int, int, const char *, float, float, int, int, int, const Vector *,
                           const Vector *, CUtlVector<Vector> *, bool, float, int) = 0;
#else
    virtual void EmitSound(IRecipientFilter &, int, int, const char *, float, float, int, int, int, const Vector *,
                           const Vector *, CUtlVector<Vector> *, bool, float, int) = 0;
    virtual void EmitSound(IRecipientFilter &, int, int, const char *, float, soundlevel_t, int, int, int,
                           const Vector *, const Vector *, CUtlVector<Vector> *, bool, float, int) = 0;
#endif
    virtual void EmitSentenceByIndex(IRecipientFilter &, int, int, int, float, soundlevel_t, int, int, int,
                                     const Vector *, const Vector *, CUtlVector<Vector> *, bool, float, int) = 0;
    virtual void StopSound(int, int, const char *) = 0;
    virtual void StopAllSounds(bool) = 0;
    virtual void SetRoomType(IRecipientFilter &, int) = 0;
    virtual void SetPlayerDSP(IRecipientFilter &, int, bool) = 0;
    virtual void EmitAmbientSound(const char *, float, int, int, float) = 0;
    virtual float GetDistGainFromSoundLevel(soundlevel_t, float) = 0;
    // Read it straight after the emit, as the next sound replaces it. IsSoundStillPlaying,
    // StopSoundByGuid and SetVolumeByGuid take this number.
    virtual int GetGuidForLastSoundEmitted() = 0;
    virtual bool IsSoundStillPlaying(int) = 0;
    virtual void StopSoundByGuid(int) = 0;
    virtual void SetVolumeByGuid(int, float) = 0;
    virtual void GetActiveSounds(CUtlVector<SndInfo_t> &) = 0;
    virtual void PrecacheSentenceGroup(const char *) = 0;
    virtual void NotifyBeginMoviePlayback() = 0;
    virtual void NotifyEndMoviePlayback() = 0;
    // Slot 21. Each stream goes back through DestroyOutputStream, not delete.
    virtual IAudioOutputStream *CreateOutputStream(unsigned int, unsigned int, unsigned int) = 0;
    virtual void DestroyOutputStream(IAudioOutputStream *) = 0;
    virtual void ManualUpdate(const AudioState_t *) = 0;
    virtual void ExtraUpdate() = 0;

protected:
    ~IEngineSound() {}
};

}  // namespace ob
