/*
 * Builds one server out of its engine pieces and takes it through its life. The constructor
 * connects the pieces, offers the engine interfaces and registers the console commands, without
 * touching the game image. Start then opens the image, brings up Metamod and begins the map. After
 * that, console text, frames and client actions are passed on to runner_, frames_ and sessions_.
 * Shutdown takes everything down in an order that keeps the image loaded until nothing here needs
 * its code, and the destructor calls it as well.
 */
#include "sim_server.h"

#include "engine/console_commands.h"
#include "engine/level_commands.h"
#include "game/ieffects.h"
#include "hook_names.h"
#include "metamod_adapter.h"
#include "public/engine/IEngineSound.h"
#include "public/engine/IEngineTrace.h"
#include "public/engine/IStaticPropMgr.h"
#include "public/engine/ivmodelinfo.h"
#include "public/filesystem.h"
#include "public/icvar.h"
#include "public/igameevents.h"
#include "public/iplayerinfo.h"
#include "public/networkstringtabledefs.h"
#include "server_commands.h"
#include "shared/sim_combat.h"
#include "shared/sim_interfaces.h"
#include "sim_client_commands.h"
#include "sim_combat_commands.h"
#include "sim_report_commands.h"
#include "sim_world_report_commands.h"
#include "sim_round_commands.h"
#include "sim_player_commands.h"
#include "sim_record_command.h"
#include "sim_time_commands.h"

namespace simhost {

namespace {

// Brings the count into 1 to ClientList::kMaxSlots, so 0 becomes 1. The edict table and the client
// list both size themselves through it and must agree. options_.maxClients keeps the raw number,
// so read the real one from MaxClients().
int ClampedMaxClients(int n) { return n < 1 ? 1 : n > ClientList::kMaxSlots ? ClientList::kMaxSlots : n; }

// The game asks for physics through its own factory argument; there is none here.
void *NoInterfaces(const char *, int *code) {
    // The status pointer is optional in an interface factory, so it is written only when the
    // caller gave one.
    if (code) *code = IFACE_FAILED;
    return nullptr;
}

// "srv" and "bin" give "srv/bin", while "srv/" gets no second slash. An empty directory returns
// the leaf as it is, not a path from the root.
std::string JoinPath(const std::string &dir, const std::string &leaf) {
    if (dir.empty()) return leaf;
    char last = dir.back();
    return (last == '/' || last == '\\') ? dir + leaf : dir + "/" + leaf;
}

}  // namespace

// Members are built in the order the header declares them, whatever the order here. Each piece
// passed to another must therefore be declared above it, and options_ must stay first because the
// initialisers read it after the parameter has been moved from.
SimServer::SimServer(SimServerOptions options)
    : options_(std::move(options)),
      console_(options_.echoToStdout),
      log_(console_, clock_),
      runner_(registry_, console_),
      buffer_(runner_),
      edicts_(ClampedMaxClients(options_.maxClients)),
      clients_(ClampedMaxClients(options_.maxClients)),
      sessions_(clients_, edicts_, game_, runner_, log_),
      levels_(game_, edicts_, sessions_, precache_, clock_, console_, log_),
      frames_(buffer_, clock_, game_, levels_),
      messages_(game_, clients_, console_, clock_),
      engine_(EngineServerParts{options_.gameDir, precache_, buffer_, runner_, edicts_, clients_, views_, decals_, prints_,
                                messages_, log_, clock_, game_}),
      files_(options_.gameDir),
      modelInfo_(precache_),
      stringTables_(precache_),
      observer_(clock_),
      trace_(edicts_, staticProps_),
      factory_(options_.interfaces),
      commands_(registry_) {
    // The game reads its player limit from these globals, so they get the clamped count and not
    // the one from the options.
    clock_.Globals().maxClients = clients_.MaxClients();
    registry_.SetWarningSink([this](const std::string &line) { console_.PrintLine(line); });
    events_.SetClock(&clock_);
    console_.SetLineListener([this](const std::string &line) { recorder_.OnConsoleLine(line); });
    frames_.SetBetweenFrames([this] { recorder_.OnFrame(); });
    factory_.Activate();
    OfferEngineInterfaces();
    RegisterCommands();
    messages_.SetDelivery(
        [this](const SentUserMessage &m) { screens_.Deliver(m.recipient, m.name, m.bytes); });
    // The header only forward-declares MetamodAdapter, so it is held by pointer and made here,
    // where the type is complete. It is declared before metamod_, which uses it, and so is
    // destroyed after it.
    metamodServices_ = std::make_unique<MetamodAdapter>(
        MetamodAdapter::Parts{options_.gameDir, console_, log_, clock_, registry_, runner_, image_, levels_});
    // Metamod tells its listeners of level changes from its own hooks on the game's LevelInit
    // and LevelShutdown, as the real one does.
    hooks_.SetSlotNamer([this](void *instance, void **, int, int index) { return NameOfHookedSlot(*this, instance, index); });
}

SimServer::~SimServer() {
    Shutdown();
    // The recorder goes before the console and the frames that tell it of lines and frames.
    console_.SetLineListener(nullptr);
    frames_.SetBetweenFrames(nullptr);
}

// Callers get an untyped pointer back and cast it straight to the interface, so each cast here
// must pick exactly the base class that belongs to the version string. The file system and the
// console registry are offered in two layouts each, which are faces over the same files_ and
// registry_.
void SimServer::OfferEngineInterfaces() {
    factory_.OfferEngine(INTERFACEVERSION_VENGINESERVER, static_cast<IVEngineServer *>(&engine_));
    factory_.OfferEngine(INTERFACEVERSION_GAMEEVENTSMANAGER2, static_cast<IGameEventManager2 *>(&events_));
    factory_.OfferEngine(IENGINESOUND_SERVER_INTERFACE_VERSION, static_cast<IEngineSound *>(&sound_));
    factory_.OfferEngine(FILESYSTEM_INTERFACE_VERSION, static_cast<FileSystemV12::IFileSystem *>(&files012_));
    factory_.OfferEngine(FILESYSTEM_INTERFACE_VERSION_017, static_cast<IFileSystem *>(&files017_));
    factory_.OfferEngine(VENGINE_CVAR_INTERFACE_VERSION, static_cast<ICvarV02 *>(&cvar002_));
    factory_.OfferEngine(VENGINE_CVAR_INTERFACE_VERSION_003, static_cast<ICvar *>(&cvar003_));
    factory_.OfferEngine(INTERFACEVERSION_ENGINETRACE_SERVER, static_cast<IEngineTrace *>(&trace_));
    factory_.OfferEngine(VMODELINFO_SERVER_INTERFACE_VERSION, static_cast<IVModelInfo *>(&modelInfo_));
    factory_.OfferEngine(INTERFACEVERSION_STATICPROPMGR_SERVER, static_cast<IStaticPropMgrServer *>(&staticProps_));
    factory_.OfferEngine(INTERFACENAME_NETWORKSTRINGTABLESERVER,
                         static_cast<INetworkStringTableContainer *>(&stringTables_));
    factory_.OfferEngine(SIMOBSERVER_INTERFACE_VERSION, static_cast<ISimObserver *>(&observer_));
}

// Called from the constructor, so the commands already exist when Start loads plug-ins and the
// map.
void SimServer::RegisterCommands() {
    commands_.Add<EchoCommand>(runner_);
    commands_.Add<ExecCommand>(runner_, options_.gameDir);
    commands_.Add<CvarListCommand>(runner_);
    commands_.Add<SayCommand>(runner_, log_);
    commands_.Add<MapCommand>(runner_, levels_);
    commands_.Add<ChangeLevelCommand>(runner_, levels_);
    commands_.Add<QuitCommand>(runner_, *this);
    commands_.Add<SimAddPlayerCommand>(runner_, *this);
    commands_.Add<SimAddBotCommand>(runner_, *this);
    commands_.Add<SimKickCommand>(runner_, *this);
    commands_.Add<SimReconnectCommand>(runner_, *this);
    commands_.Add<SimClientCmdCommand>(runner_, *this);
    commands_.Add<SimAdvanceCommand>(runner_, *this);
    commands_.Add<SimFramesCommand>(runner_, *this);
    commands_.Add<SimHooksCommand>(runner_, *this);
    // One class serves three commands; the View argument tells them apart.
    commands_.Add<SimClientViewCommand>(runner_, *this, SimClientViewCommand::View::Chat);
    commands_.Add<SimClientViewCommand>(runner_, *this, SimClientViewCommand::View::Menu);
    commands_.Add<SimClientViewCommand>(runner_, *this, SimClientViewCommand::View::Panels);
    commands_.Add<SimListenersCommand>(runner_, *this);
    AddCombatCommands(commands_, runner_, *this);
    AddWorldReportCommands(commands_, runner_, *this);
    commands_.Add<SimEventsCommand>(runner_, *this);
    AddSimRoundCommands(commands_, runner_, *this);
    commands_.Add<SimRecordCommand>(runner_, *this);
}

// Can be called at any time: with no recording running it only prints that. Shutdown checks
// Recording() first, so an ordinary exit does not print that line.
void SimServer::FinishRecording() {
    if (!recorder_.Recording()) return console_.PrintLine("sim_record: not recording");
    std::string error;
    if (recorder_.Finish(&error))
        console_.PrintLine("sim_record: wrote " + recorder_.Path());
    else
        console_.PrintLine("sim_record: " + error);
}

// Each failure is printed and ends only this step; Start goes on to Metamod and the map.
void SimServer::OpenGameImage() {
    std::string path = options_.imagePath.empty() ? JoinPath(JoinPath(options_.gameDir, "bin"), GameImageFileName())
                                                  : options_.imagePath;
    std::string error;
    if (!image_.Open(path, &error)) {
        console_.PrintLine("Failed to load the game server image " + path + ": " + error);
        return;
    }
    CreateInterfaceFn game = image_.Factory();
    factory_.SetGameFactory(game);
    // These casts are unchecked. The version string is the only agreement on the type behind the
    // pointer, so string and type must change together.
    game_.dll = static_cast<IServerGameDLL *>(game(INTERFACEVERSION_SERVERGAMEDLL, nullptr));
    game_.clients = static_cast<IServerGameClients *>(game(INTERFACEVERSION_SERVERGAMECLIENTS, nullptr));
    game_.ents = static_cast<IServerGameEnts *>(game(INTERFACEVERSION_SERVERGAMEENTS, nullptr));
    game_.playerInfo = static_cast<IPlayerInfoManager *>(game(INTERFACEVERSION_PLAYERINFOMANAGER, nullptr));
    game_.sim = static_cast<ISimGame *>(game(SIMGAME_INTERFACE_VERSION, nullptr));
    game_.combat = static_cast<ISimCombat *>(game(SIMCOMBAT_INTERFACE_VERSION, nullptr));
    // Only these two are required. The others may be null, so users of SimGame() and Combat() have
    // to check.
    if (!game_.dll || !game_.clients) {
        console_.PrintLine("The game server image " + path + " lacks its game interfaces");
        return;
    }
    // The arguments are the engine, physics and file system factories, then the globals. Engine
    // and file system share one factory. The game keeps the globals pointer, so clock_ has to
    // outlive the image.
    if (!game_.dll->DLLInit(InterfaceFactory::RawEngineFactory(), &NoInterfaces, InterfaceFactory::RawEngineFactory(),
                            &clock_.Globals())) {
        console_.PrintLine("The game server image failed to initialise");
        return;
    }
    console_.PrintLine(std::string("Game: ") + game_.dll->GetGameDescription());
}

// The image comes first because plug-ins look for the game's interfaces, and the map comes last so
// that their hooks are in place for the first level. started_ is never cleared, so a second call
// does nothing.
void SimServer::Start() {
    if (started_) return;
    started_ = true;
    factory_.Activate();
    console_.PrintLine("Simulated dedicated server, game directory " + options_.gameDir);
    OpenGameImage();
    metamod_ = std::make_unique<Metamod>(*metamodServices_, hooks_);
    metamod_->LoadListedPlugins();
    if (!options_.map.empty()) levels_.StartMap(options_.map);
    // Runs what loading the plug-ins or the map may have queued, without waiting for a frame.
    buffer_.Execute();
}

void SimServer::Shutdown() {
    if (shutDown_) return;
    // Set before any work, so a call that arrives during the shutdown, or later from the
    // destructor, returns at once.
    shutDown_ = true;
    if (recorder_.Recording()) FinishRecording();  // the round as it stood, before everyone leaves
    if (started_) {
        for (int slot : clients_.SlotsInUse()) sessions_.Disconnect(slot, "Server shutting down");
        levels_.EndLevel();
    }
    // Plug-ins go while the image is still open, because their hooks sit on objects whose code
    // lives in it.
    metamod_.reset();
    if (game_.dll && image_.IsOpen()) game_.dll->DLLShutdown();
    // These pointers lead into the image, so they are dropped before it closes.
    game_ = GameInterfaces();
    factory_.SetGameFactory(nullptr);
    image_.Close();
    if (started_) console_.PrintLine("Server shutting down");
}

void SimServer::Command(const std::string &text) {
    runner_.ExecuteText(text);
    buffer_.Execute();
}

void SimServer::RunFrames(int count) { frames_.RunFrames(count); }
int SimServer::AdvanceTime(double seconds) { return frames_.Advance(seconds); }

// Slots count from 1, which leaves 0 free to mean refused; then there is no screen to reset.
int SimServer::AddPlayer(const std::string &name, const std::string &networkId) {
    int slot = sessions_.Connect(name, networkId, false);
    if (slot) screens_.Reset(slot);  // a new client: nothing on his screen yet
    return slot;
}
// Bots take the same path as players, marked by the last argument and by the fixed id.
int SimServer::AddBot(const std::string &name) { return sessions_.Connect(name, "BOT", true); }
bool SimServer::RemovePlayer(int slot, const std::string &reason) { return sessions_.Disconnect(slot, reason); }
bool SimServer::ReconnectPlayer(int slot) { return sessions_.Reconnect(slot); }
bool SimServer::ClientCommand(int slot, const std::string &text) { return sessions_.Command(slot, text); }

}  // namespace simhost
