// IEngineSound with every slot trapping (see interface_trap.h).
#pragma once
#include "interface_trap.h"
#include "public/engine/IEngineSound.h"

namespace simhost {

// Implements IEngineSound so that each method does one thing: hand its own qualified name to
// SIM_TRAP. A call that lands here is therefore identified by name instead of being answered with
// an invented value. The class holds no data and needs no order of calls, and the parameters are
// unnamed because nothing reads them. A subclass may override single slots, and the rest go on
// trapping.
class EngineSoundTraps : public IEngineSound {
public:
    // Methods with a result have no return statement, so they rely on SIM_TRAP not letting control
    // reach the closing brace; running off the end of a non-void function is undefined behavior.
    bool PrecacheSound(const char *, bool) override { SIM_TRAP("IEngineSound::PrecacheSound"); }
    bool IsSoundPrecached(const char *) override { SIM_TRAP("IEngineSound::IsSoundPrecached"); }
    void PrefetchSound(const char *) override { SIM_TRAP("IEngineSound::PrefetchSound"); }
    float GetSoundDuration(const char *) override { SIM_TRAP("IEngineSound::GetSoundDuration"); }
    void EmitSound(IRecipientFilter &, int, int, const char *, float, float, int, int, const Vector *, const Vector *,
                   CUtlVector<Vector> *, bool, float, int) override {
        SIM_TRAP("IEngineSound::EmitSound");
    }
    // Differs from the overload above in the sixth parameter, soundlevel_t instead of float. Both
    // pass the same label, so the name alone does not tell which was called; the call stack does.
    void EmitSound(IRecipientFilter &, int, int, const char *, float, soundlevel_t, int, int, const Vector *,
                   const Vector *, CUtlVector<Vector> *, bool, float, int) override {
        SIM_TRAP("IEngineSound::EmitSound");
    }
    void EmitSentenceByIndex(IRecipientFilter &, int, int, int, float, soundlevel_t, int, int, const Vector *,
                             const Vector *, CUtlVector<Vector> *, bool, float, int) override {
        SIM_TRAP("IEngineSound::EmitSentenceByIndex");
    }
    void StopSound(int, int, const char *) override { SIM_TRAP("IEngineSound::StopSound"); }
    void StopAllSounds(bool) override { SIM_TRAP("IEngineSound::StopAllSounds"); }
    void SetRoomType(IRecipientFilter &, int) override { SIM_TRAP("IEngineSound::SetRoomType"); }
    void SetPlayerDSP(IRecipientFilter &, int, bool) override { SIM_TRAP("IEngineSound::SetPlayerDSP"); }
    void EmitAmbientSound(const char *, float, int, int, float) override {
        SIM_TRAP("IEngineSound::EmitAmbientSound");
    }
    float GetDistGainFromSoundLevel(soundlevel_t, float) override {
        SIM_TRAP("IEngineSound::GetDistGainFromSoundLevel");
    }
    int GetGuidForLastSoundEmitted() override { SIM_TRAP("IEngineSound::GetGuidForLastSoundEmitted"); }
    bool IsSoundStillPlaying(int) override { SIM_TRAP("IEngineSound::IsSoundStillPlaying"); }
    void StopSoundByGuid(int) override { SIM_TRAP("IEngineSound::StopSoundByGuid"); }
    void SetVolumeByGuid(int, float) override { SIM_TRAP("IEngineSound::SetVolumeByGuid"); }
    void GetActiveSounds(CUtlVector<SndInfo_t> &) override { SIM_TRAP("IEngineSound::GetActiveSounds"); }
    void PrecacheSentenceGroup(const char *) override { SIM_TRAP("IEngineSound::PrecacheSentenceGroup"); }
};

}  // namespace simhost
