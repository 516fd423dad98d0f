// A Metamod under test: fake engine services, a fake hook core, and probe plug-ins copied
// into a fresh game directory for every test.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hook_control.h"
#include "metamod.h"
#include "probe_control.h"
#include "public/edict.h"
#include "../../../host/engine/traps/cvar_traps.h"
#include "../../../host/shared/console_registry.h"
#include "public/icvar.h"

namespace mmtest {

// What the probes report, kept for the whole run: a probe's globals may outlive a test.
class ProbeRecorder : public ProbeControl {
public:
    static ProbeRecorder &Instance();
    void Reset();

    ProbeBehaviour *BehaviourOf(const char *probe) override;
    void Record(const char *probe, const char *event) override;
    void Lent(const char *probe, ISmmAPI *api, ISmmPlugin *plugin) override;
    ProbeTarget *Target() override { return target; }
    void InHook(const char *probe) override {
        if (inHook) inHook(probe);
    }

    ProbeTarget *target = nullptr;
    std::function<void(const std::string &probe)> inHook;

    ProbeBehaviour &Behaviour(const std::string &probe) { return behaviours_[probe]; }
    std::vector<std::string> Events(const std::string &probe) const;
    bool Saw(const std::string &probe, const std::string &event) const;
    // Every event of every probe in order, as "probe: event".
    const std::vector<std::string> &All() const { return all_; }
    ISmmAPI *Api(const std::string &probe) const;
    ISmmPlugin *Plugin(const std::string &probe) const;

private:
    std::map<std::string, ProbeBehaviour> behaviours_;
    std::vector<std::string> all_;
    std::map<std::string, ISmmAPI *> apis_;
    std::map<std::string, ISmmPlugin *> plugins_;
};

// The engine's console registry, as a plain linked list: Metamod's view of it and the
// VEngineCvar002 face plug-ins get (each method serves both).
class FakeCvar : public simhost::ConsoleRegistry, public simhost::CvarV02Traps {
public:
    void RegisterConCommandBase(ConCommandBase *variable) override;
    void UnregisterConCommandBase(ConCommandBase *variable) override;
    const char *GetCommandLineValue(const char *) override { return nullptr; }
    ConVar *FindVar(const char *name) override;
    ConCommandBase *FindCommandBase(const char *name) override;
    ConCommandBase *GetCommands() override { return head_; }
    std::vector<std::string> Names() const;

private:
    ConCommandBase *head_ = nullptr;
};

class FakeHooks : public simhost::HookControl {
public:
    SourceHook::ISourceHook *Api() override { return reinterpret_cast<SourceHook::ISourceHook *>(&token_); }
    void SetPaused(int pluginId, bool paused) override { pauses.emplace_back(pluginId, paused); }
    void UnloadPlugin(int pluginId) override { removedFor.push_back(pluginId); }

    std::vector<int> removedFor;
    std::vector<std::pair<int, bool>> pauses;

private:
    int token_ = 0;
};

class FakeServices : public simhost::MetamodServices {
public:
    void ConsolePrint(const std::string &text) override { console += text; }
    void LogPrint(const std::string &line) override { log.push_back(line); }
    CreateInterfaceFn EngineFactory() override;
    CreateInterfaceFn ServerFactory() override;
    CreateInterfaceFn RawServerFactory() override;
    CGlobalVars *Globals() override { return &globals; }
    simhost::ConsoleRegistry *Cvar() override { return &cvar; }
    std::string GameDir() override { return gameDir; }
    bool LevelRunning() override { return levelRunning; }
    bool LoadedAsVsp() override { return loadedAsVsp; }
    void RegisterServerCommand(const std::string &name, const std::string &help, CommandFn fn) override;

    // Runs a server command line split at spaces; returns what it printed.
    std::string Run(const std::string &line);
    std::string TakeConsole();

    std::string console;
    std::vector<std::string> log;
    std::string gameDir;
    bool levelRunning = false;
    bool loadedAsVsp = false;
    CGlobalVars globals{};
    FakeCvar cvar;
    std::map<std::string, CommandFn> commands;
};

class MetamodTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the probe into the game directory as <relative> plus the platform suffix;
    // returns the full path of the copy.
    std::string InstallProbe(const std::string &probe, const std::string &relative);
    void WriteGameFile(const std::string &relative, const std::string &text);
    void Start();
    std::string Meta(const std::string &arguments) { return services.Run("meta " + arguments); }
    int LoadProbe(const std::string &probe);  // installs it under addons/<probe>/bin/<probe> and loads it

    ProbeRecorder &probes = ProbeRecorder::Instance();
    FakeServices services;
    FakeHooks hooks;
    std::unique_ptr<simhost::Metamod> metamod;
};

// Whether the file is mapped into this process right now.
bool LibraryIsLoaded(const std::string &path);
std::string Suffix();

}  // namespace mmtest
