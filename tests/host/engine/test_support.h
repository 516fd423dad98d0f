// Small helpers for the engine-piece tests: a temporary directory and a fake game that
// records what the engine calls on it.
#pragma once
#include <string>
#include <vector>

#include "engine/console.h"
#include "null_game_interfaces.h"
#include "public/eiface.h"

namespace enginetest {

// A fresh directory, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string &Path() const { return path_; }
    void Write(const std::string &relative, const std::string &text) const;
    std::string Read(const std::string &relative) const;

private:
    std::string path_;
};

bool AnyLineContains(const std::vector<std::string> &lines, const std::string &needle);

// The game side of the engine's calls, as a list of readable events.
class FakeGame : public simtest::NullServerGameDLL, public simtest::NullServerGameClients {
public:
    explicit FakeGame(simhost::Console *console = nullptr) : console_(console) {}

    std::vector<std::string> calls;
    bool refuseConnect = false;
    // Name and fixed size (-1 variable) of each user message index.
    std::vector<std::pair<std::string, int>> userMessages = {{"Geiger", 1}, {"Train", 1}, {"HudText", -1},
                                                             {"SayText", -1}};

    bool DLLInit(CreateInterfaceFn, CreateInterfaceFn, CreateInterfaceFn, CGlobalVars *) override { return true; }
    void DLLShutdown() override {}
    bool LevelInit(const char *map, const char *, const char *old, const char *, bool, bool) override;
    void ServerActivate(edict_t *, int, int clientMax) override;
    void GameFrame(bool) override { calls.push_back("GameFrame"); }
    void LevelShutdown() override { calls.push_back("LevelShutdown"); }
    ServerClass *GetAllServerClasses() override { return nullptr; }
    const char *GetGameDescription() override { return "fake"; }
    bool GetUserMessageInfo(int msg_type, char *name, int maxnamelength, int &size) override;

    bool ClientConnect(edict_t *, const char *name, const char *, char *reject, int maxrejectlen) override;
    void ClientActive(edict_t *, bool) override { calls.push_back("ClientActive"); }
    void ClientDisconnect(edict_t *) override { calls.push_back("ClientDisconnect"); }
    void ClientPutInServer(edict_t *, const char *name) override;
    void ClientCommand(edict_t *) override;
    void SetCommandClient(int index) override { calls.push_back("SetCommandClient " + std::to_string(index)); }
    void ClientSettingsChanged(edict_t *) override {}

private:
    simhost::Console *console_;
};

}  // namespace enginetest
