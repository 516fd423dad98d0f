/*
 * Starts, changes and ends levels, keeping the game, the listeners, the clients and the log in
 * step. StartMap and ChangeLevel check the name before anything else, so a refused name leaves the
 * running level untouched; then both go through EndLevel and Begin. The running_ flag ties them
 * together: EndLevel does nothing while it is false, and Begin sets it once the game has been
 * activated.
 */
#include "level_manager.h"

#include "client_sessions.h"
#include "console_output.h"
#include "edict_table.h"
#include "game_interfaces.h"
#include "precache_table.h"
#include "public/eiface.h"
#include "server_log.h"
#include "sim_clock.h"

namespace simhost {

bool LevelManager::ValidMapName(const std::string &name) const {
    // A name of 64 characters passes and one of 65 does not. This is a check of the text alone; no
    // map file is looked for.
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    // Slashes already failed in the loop, but single dots are allowed, so two in a row need this
    // test of their own.
    return name.find("..") == std::string::npos;
}

bool LevelManager::StartMap(const std::string &name) {
    if (!ValidMapName(name)) {
        console_.PrintLine("map load failed: " + name + " not found or invalid");
        return false;
    }
    // map_ keeps its name after a level ends, so running_ decides whether there is an old map to
    // report.
    std::string old = running_ ? map_ : "";
    EndLevel();
    Begin(name, old);
    return true;
}

bool LevelManager::ChangeLevel(const std::string &name) {
    if (!running_) {
        console_.PrintLine("Can't changelevel, not running server");
        return false;
    }
    if (!ValidMapName(name)) {
        console_.PrintLine("changelevel failed: " + name + " not found");
        return false;
    }
    console_.PrintLine("---- Host_Changelevel ----");
    // A copy is needed because Begin overwrites map_ before it uses the old name.
    std::string old = map_;
    EndLevel();
    Begin(name, old);
    return true;
}

void LevelManager::EndLevel() {
    if (!running_) return;
    if (listeners_.levelShutdown) listeners_.levelShutdown();
    if (game_.dll) game_.dll->LevelShutdown();
    // Whatever the game left behind goes with the level; the clients' slots stay theirs.
    for (int i = 0; i < MAX_EDICTS; ++i) edicts_.Remove(edicts_.InUse(i));
    running_ = false;
    clients_.SetLevelRunning(false);
    log_.Add("Log file closed");
}

void LevelManager::Begin(const std::string &name, const std::string &oldMap) {
    map_ = name;
    // The global points at map_'s own characters, so it has to be set again after map_ is
    // assigned.
    clock_.Globals().mapname = MAKE_STRING(map_.c_str());
    precache_.StartLevel(name);
    log_.Add("Loading map \"" + name + "\"");
    if (listeners_.levelInit) listeners_.levelInit(name, oldMap);
    if (game_.dll) {
        game_.dll->LevelInit(name.c_str(), "", oldMap.empty() ? nullptr : oldMap.c_str(), nullptr, false, false);
        game_.dll->ServerActivate(edicts_.Base(), edicts_.HighestInUse(), edicts_.MaxClients());
    }
    running_ = true;
    clients_.SetLevelRunning(true);
    clients_.PutAllInServer();
    log_.Add("Started map \"" + name + "\"");
}

}  // namespace simhost
