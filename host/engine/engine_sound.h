// IEngineSound: the plug-in only needs it to exist; precached sounds are remembered.
#pragma once
#include <set>
#include <string>

#include "traps/engine_sound_traps.h"

namespace simhost {

// The rest of the table traps (EngineSoundTraps).
class EngineSound final : public EngineSoundTraps {
public:
    bool PrecacheSound(const char *pSample, bool) override {
        if (!pSample || !*pSample) return false;
        sounds_.insert(pSample);
        return true;
    }
    bool IsSoundPrecached(const char *pSample) override { return pSample && sounds_.count(pSample); }

private:
    std::set<std::string> sounds_;
};

}  // namespace simhost
