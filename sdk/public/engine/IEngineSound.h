#pragma once

#define IENGINESOUND_SERVER_INTERFACE_VERSION "IEngineSoundServer003"

class IEngineSound {
public:
    virtual ~IEngineSound() {}
    virtual bool PrecacheSound(const char *pSample, bool bPreload = false) = 0;
    virtual bool IsSoundPrecached(const char *pSample) = 0;
};
