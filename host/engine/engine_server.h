// IVEngineServer: the engine's face to the game and plug-ins. Each call is answered by the
// piece that owns that service; this class only routes.
#pragma once
#include <string>

#include "engine/traps/engine_server_traps.h"

namespace simhost {

class ClientList;
class ClientPrintLog;
class CommandBuffer;
class Console;
class ConsoleOutput;
class EdictTable;
class PrecacheTable;
class ServerLog;
class SimClock;
class StaticDecalList;
class UserMessages;
class ViewTable;
struct GameInterfaces;

struct EngineServerParts {
    std::string gameDir;
    PrecacheTable &precache;
    CommandBuffer &buffer;
    Console &console;
    EdictTable &edicts;
    ClientList &clients;
    ViewTable &views;
    StaticDecalList &decals;
    ClientPrintLog &prints;
    UserMessages &messages;
    ServerLog &log;
    SimClock &clock;
    const GameInterfaces &game;
};

// Players farther than this from a point do not hear it.
constexpr float kHearingDistance = 4096.0f;

// The rest of the table traps (EngineServerTraps).
class EngineServer : public EngineServerTraps {
public:
    explicit EngineServer(const EngineServerParts &parts) : p_(parts) {}

    int PrecacheModel(const char *s, bool preload) override;
    int PrecacheDecal(const char *name, bool preload) override;
    int PrecacheGeneric(const char *s, bool preload) override;
    bool IsModelPrecached(const char *s) const override;
    bool IsDecalPrecached(const char *s) const override;
    void GetGameDir(char *szGetGameDir, int maxlength) override;
    bool IsDedicatedServer() override { return true; }
    void ServerCommand(const char *str) override;
    void ServerExecute() override;
    int Cmd_Argc() override;
    char *Cmd_Argv(int argc) override;
    const char *Cmd_Args() override;
    int IndexOfEdict(const edict_t *pEdict) override;
    edict_t *PEntityOfEntIndex(int iEntIndex) override;
    int GetEntityCount() override;
    edict_t *CreateEdict(int iForceEdictIndex) override;
    void RemoveEdict(edict_t *e) override;
    int GetPlayerUserId(const edict_t *e) override;
    const char *GetPlayerNetworkIDString(const edict_t *e) override;
    void SetView(const edict_t *pClient, const edict_t *pViewent) override;
    void StaticDecal(const Vector &originInEntitySpace, int decalIndex, int entityIndex, int modelIndex,
                     bool lowpriority) override;
    void Message_DetermineMulticastRecipients(bool usepas, const Vector &origin,
                                              CBitVec<ABSOLUTE_PLAYER_LIMIT> &playerbits) override;
    bf_write *UserMessageBegin(IRecipientFilter *filter, int msg_type) override;
    void MessageEnd() override;
    void ClientPrintf(edict_t *pEdict, const char *szMsg) override;
    void LogPrint(const char *msg) override;
    float Time() override;

private:
    // The slot of a connected client's edict, or 0.
    int ClientSlotOf(const edict_t *e);

    EngineServerParts p_;
};

}  // namespace simhost
