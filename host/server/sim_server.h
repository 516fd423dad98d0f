// The simulated dedicated server: owns the engine pieces and the hook core, opens the game
// image before any plug-in, starts Metamod (which loads addons/metamod/*.vdf), and drives
// levels, clients and frames on the simulated clock. Tests and simds use the same object.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/client_screens.h"
#include "engine/client_list.h"
#include "engine/client_sessions.h"
#include "engine/command_buffer.h"
#include "engine/console.h"
#include "engine/console_output.h"
#include "engine/cvar_faces.h"
#include "engine/cvar_registry.h"
#include "engine/edict_table.h"
#include "engine/engine_command.h"
#include "engine/engine_records.h"
#include "engine/engine_server.h"
#include "engine/engine_sound.h"
#include "engine/engine_trace.h"
#include "engine/file_system.h"
#include "engine/file_system_faces.h"
#include "engine/frame_runner.h"
#include "engine/game_events.h"
#include "engine/game_interfaces.h"
#include "engine/interface_factory.h"
#include "engine/level_manager.h"
#include "engine/model_info.h"
#include "engine/precache_table.h"
#include "engine/server_log.h"
#include "engine/sim_clock.h"
#include "engine/sim_observer.h"
#include "engine/static_props.h"
#include "engine/string_tables.h"
#include "engine/user_messages.h"
#include "game_image.h"
#include "metamod/metamod.h"
#include "round_recorder.h"
#include "sourcehook/sh_core.h"

namespace simhost {

class MetamodAdapter;

struct SimServerOptions {
    std::string gameDir;  // full path; the game's name is its last component
    int maxClients = 32;  // 1..64
    std::string map;      // started by Start() when not empty
    InterfaceOptions interfaces;
    // Where the engine loads the game image from; empty: <gameDir>/bin/<image file>. A plug-in
    // looking under <gameDir>/bin then finds nothing there.
    std::string imagePath;
    bool echoToStdout = false;
};

class SimServer {
public:
    explicit SimServer(SimServerOptions options);
    ~SimServer();
    SimServer(const SimServer &) = delete;
    SimServer &operator=(const SimServer &) = delete;

    // Opens the game image (a missing one is reported and the server runs without it), starts
    // Metamod with its listed plug-ins, then the map of the options.
    void Start();
    // Players leave, the level ends, plug-ins unload, the image closes. Runs once.
    void Shutdown();

    // Console input: runs now, then whatever it queued in the command buffer.
    void Command(const std::string &text);
    void RunFrames(int count);
    // Runs the frames that fit in the time; returns how many ran.
    int AdvanceTime(double seconds);

    // The slot taken, or 0 when refused.
    int AddPlayer(const std::string &name, const std::string &networkId = "");
    int AddBot(const std::string &name);
    bool RemovePlayer(int slot, const std::string &reason = "Kicked by Console");
    // The player in the slot connects again before the server saw him leave.
    bool ReconnectPlayer(int slot);
    bool ClientCommand(int slot, const std::string &text);

    std::vector<std::string> ConsoleLines() const { return console_.Lines(); }
    const std::vector<std::string> &LogLines() const { return log_.Lines(); }
    std::vector<HookInfo> ListHooks() const { return hooks_.ListHooks(); }

    bool ImageLoaded() const { return image_.IsOpen(); }
    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    const std::string &GameDir() const { return options_.gameDir; }
    int MaxClients() const { return clients_.MaxClients(); }
    edict_t *EdictOfSlot(int slot) { return sessions_.EdictOf(slot); }

    // The pieces, for tests and the sim_ commands.
    ConsoleOutput &Output() { return console_; }
    Console &ConsoleRunner() { return runner_; }
    CvarRegistry &Registry() { return registry_; }
    GameEventManager &Events() { return events_; }
    const GameInterfaces &Game() const { return game_; }
    ISimGame *SimGame() const { return game_.sim; }
    ISimCombat *Combat() const { return game_.combat; }
    SourceHookCore &Hooks() { return hooks_; }
    Metamod *MetamodHost() { return metamod_.get(); }
    IVEngineServer &Engine() { return engine_; }
    EdictTable &Edicts() { return edicts_; }
    ClientList &Clients() { return clients_; }
    LevelManager &Levels() { return levels_; }
    SimClock &Clock() { return clock_; }
    PrecacheTable &Precache() { return precache_; }
    UserMessages &Messages() { return messages_; }
    SimObserver &Observer() { return observer_; }
    ViewTable &Views() { return views_; }
    StaticDecalList &StaticDecals() { return decals_; }
    ClientPrintLog &ClientPrints() { return prints_; }
    FileSystem &Files() { return files_; }
    // What each player's game client shows of the user messages sent to him.
    const simclient::ClientScreens &Screens() const { return screens_; }
    EngineTrace &Trace() { return trace_; }
    CommandBuffer &Buffer() { return buffer_; }
    // The picture of the round being recorded (sim_record, simds -record).
    RoundRecorder &Recorder() { return recorder_; }
    // Writes a running recording and says on the console where, or why not.
    void FinishRecording();

private:
    void OfferEngineInterfaces();
    void OpenGameImage();
    void RegisterCommands();

    SimServerOptions options_;
    ConsoleOutput console_;
    SimClock clock_;
    ServerLog log_;
    CvarRegistry registry_;
    Console runner_;
    CommandBuffer buffer_;
    EdictTable edicts_;
    ClientList clients_;
    GameInterfaces game_;
    ClientSessions sessions_;
    PrecacheTable precache_;
    LevelManager levels_;
    FrameRunner frames_;
    ViewTable views_;
    StaticDecalList decals_;
    ClientPrintLog prints_;
    UserMessages messages_;
    simclient::ClientScreens screens_;
    EngineServer engine_;
    GameEventManager events_;
    FileSystem files_;
    // Every layout of the file system and console registry real servers offered; a test
    // withholds the older names to have a plug-in find only the later ones.
    FileSystemV12Face files012_{files_};
    FileSystem017Face files017_{files_};
    CvarV02Face cvar002_{registry_};
    Cvar003Face cvar003_{registry_};
    EngineSound sound_;
    ModelInfo modelInfo_;
    StaticPropManager staticProps_;
    NetworkStringTables stringTables_;
    SimObserver observer_;
    EngineTrace trace_;
    InterfaceFactory factory_;
    SourceHookCore hooks_;
    GameImage image_;
    CommandSet commands_;
    RoundRecorder recorder_{*this};
    std::unique_ptr<MetamodAdapter> metamodServices_;
    std::unique_ptr<Metamod> metamod_;
    bool started_ = false;
    bool shutDown_ = false;
    bool quit_ = false;
};

}  // namespace simhost
