// The least engine a game image needs to run DLLInit, create and remove entities and send a
// temporary effect: edicts, model indices, and a record of what the game reported.
#pragma once
#include <string>
#include <vector>

#include "null_interfaces.h"
#include "public/eiface.h"
#include "sim_interfaces.h"

namespace simhost {

class FakeEngine final : public simtest::NullEngineServer, public ISimObserver {
public:
    FakeEngine();

    // The engine factory the image's DLLInit asks; it answers for the engine made last.
    static void *Factory(const char *name, int *code);

    std::vector<int> created;  // entity indices, in order
    std::vector<int> removed;
    std::vector<std::string> effects;  // names of dispatched effects

    // IVEngineServer: edicts and model precaching work, everything else is inert.
    int PrecacheModel(const char *s, bool preload) override;
    bool IsModelPrecached(const char *) const override { return true; }
    void GetGameDir(char *dir, int maxlength) override;
    int IndexOfEdict(const edict_t *edict) override;
    edict_t *PEntityOfEntIndex(int index) override;
    edict_t *CreateEdict(int forceIndex) override;
    void RemoveEdict(edict_t *edict) override;
    const char *GetPlayerNetworkIDString(const edict_t *) override { return ""; }

    // ISimObserver
    void OnDispatchEffect(IRecipientFilter &, float, const Vector &, const char *name, const CEffectData &) override;
    void OnGameDecal(int, const Vector &, const char *) override {}
    void OnEntityCreated(int index, const char *) override { created.push_back(index); }
    void OnEntityRemoved(int index, const char *) override { removed.push_back(index); }
    void OnTrap(const char *) override {}

private:
    static constexpr int kEdicts = 64;
    edict_t edicts_[kEdicts];
    std::vector<std::string> models_;
};

}  // namespace simhost
