// The least engine a game image needs to run DLLInit, create and remove entities and send a
// temporary effect: edicts, model indices, and a record of what the game reported.
#pragma once
#include <string>
#include <vector>

#include "public/eiface.h"
#include "sim_interfaces.h"

namespace simhost {

class FakeEngine final : public IVEngineServer, public ISimObserver {
public:
    FakeEngine();

    // The engine factory the image's DLLInit asks; it answers for the engine made last.
    static void *Factory(const char *name, int *code);

    std::vector<int> created;  // entity indices, in order
    std::vector<int> removed;
    std::vector<std::string> effects;  // names of dispatched effects

    // IVEngineServer: edicts and model precaching work, everything else is inert.
    int PrecacheModel(const char *s, bool preload) override;
    int PrecacheDecal(const char *, bool) override { return 0; }
    int PrecacheGeneric(const char *, bool) override { return 0; }
    bool IsModelPrecached(const char *) const override { return true; }
    bool IsDecalPrecached(const char *) const override { return false; }
    void GetGameDir(char *dir, int maxlength) override;
    bool IsDedicatedServer() override { return true; }
    void ServerCommand(const char *) override {}
    void ServerExecute() override {}
    int Cmd_Argc() override { return 0; }
    const char *Cmd_Argv(int) override { return ""; }
    const char *Cmd_Args() override { return ""; }
    int IndexOfEdict(const edict_t *edict) override;
    edict_t *PEntityOfEntIndex(int index) override;
    int GetEntityCount() override { return 0; }
    edict_t *CreateEdict(int forceIndex) override;
    void RemoveEdict(edict_t *edict) override;
    int GetPlayerUserId(const edict_t *) override { return -1; }
    const char *GetPlayerNetworkIDString(const edict_t *) override { return ""; }
    void SetView(const edict_t *, const edict_t *) override {}
    void StaticDecal(const Vector &, int, int, int, bool) override {}
    void Message_DetermineMulticastRecipients(bool, const Vector &, CBitVec<ABSOLUTE_PLAYER_LIMIT> &) override {}
    bf_write *UserMessageBegin(IRecipientFilter *, int) override { return nullptr; }
    void MessageEnd() override {}
    void ClientPrintf(edict_t *, const char *) override {}
    void LogPrint(const char *) override {}
    float Time() override { return 0.0f; }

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
