// The least of an engine the game image needs at DLLInit: edicts with serial numbers, client
// slots with user and network ids, model precaching, and an observer that records what the
// game reports.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "null_interfaces.h"
#include "public/eiface.h"
#include "sim_interfaces.h"

namespace gametest {

class FakeObserver : public ISimObserver {
public:
    struct Decal {
        int entityIndex;
        Vector position;
        std::string name;
    };
    void OnDispatchEffect(IRecipientFilter &, float, const Vector &, const char *name, const CEffectData &) override {
        effects.push_back(name ? name : "");
    }
    void OnGameDecal(int entityIndex, const Vector &position, const char *decalName) override {
        decals.push_back({entityIndex, position, decalName ? decalName : ""});
    }
    void OnEntityCreated(int entityIndex, const char *className) override {
        created.push_back(entityIndex);
        createdNames.push_back(className ? className : "");
    }
    void OnEntityRemoved(int entityIndex, const char *) override { removed.push_back(entityIndex); }
    void OnTrap(const char *message) override { traps.push_back(message ? message : ""); }

    std::vector<std::string> effects;
    std::vector<Decal> decals;
    std::vector<int> created;
    std::vector<std::string> createdNames;
    std::vector<int> removed;
    std::vector<std::string> traps;
};

class FakeEngine : public simtest::NullEngineServer {
public:
    static constexpr int kEdicts = 512;

    explicit FakeEngine(int maxClients);
    ~FakeEngine();

    // The factory handed to the game's DLLInit; it answers for the engine alive at the time.
    static void *Factory(const char *name, int *code);

    // A client's edict in the first free player slot, with a user id and a network id; the
    // caller then runs the game's ClientConnect and ClientPutInServer on it.
    edict_t *AddClient(const std::string &networkId);
    // After the game's ClientDisconnect: the client is gone and his edict freed.
    void DropClient(edict_t *edict);

    FakeObserver observer;
    CGlobalVars globals{};
    std::map<std::string, int> models;

    int PrecacheModel(const char *s, bool preload) override;
    int PrecacheDecal(const char *, bool) override { return 1; }
    int PrecacheGeneric(const char *, bool) override { return 1; }
    bool IsModelPrecached(const char *s) const override { return s && models.count(s) != 0; }
    bool IsDecalPrecached(const char *) const override { return true; }
    int IndexOfEdict(const edict_t *e) override;
    edict_t *PEntityOfEntIndex(int index) override;
    int GetEntityCount() override;
    edict_t *CreateEdict(int forceIndex) override;
    void RemoveEdict(edict_t *e) override;
    int GetPlayerUserId(const edict_t *e) override;
    const char *GetPlayerNetworkIDString(const edict_t *e) override;

private:
    struct Client {
        int userId = -1;
        std::string networkId;
    };
    int maxClients_;
    int nextUserId_ = 2;
    edict_t edicts_[kEdicts];
    Client clients_[kEdicts];
};

}  // namespace gametest
