/*
 * Routes engine calls from the game and plug-ins to the parts held in p_, adding argument checks,
 * the translation of edicts to client slots and the current tick where a record needs one. Calls
 * about a client go through ClientSlotOf first, so an edict without a connected client is turned
 * away there. Apart from gameDir, the parts are references and must outlive this object.
 */
#include "engine_server.h"

#include <cstring>

#include "client_list.h"
#include "command_buffer.h"
#include "console.h"
#include "console_output.h"
#include "edict_table.h"
#include "engine_records.h"
#include "game_interfaces.h"
#include "precache_table.h"
#include "public/iplayerinfo.h"
#include "server_log.h"
#include "sim_clock.h"
#include "user_messages.h"
#include "vstdlib/strtools.h"

namespace simhost {

int EngineServer::PrecacheModel(const char *s, bool) { return p_.precache.Model(s); }
int EngineServer::PrecacheDecal(const char *name, bool) { return p_.precache.Decal(name); }
int EngineServer::PrecacheGeneric(const char *s, bool) { return p_.precache.Generic(s); }
bool EngineServer::IsModelPrecached(const char *s) const { return p_.precache.IsModel(s); }
bool EngineServer::IsDecalPrecached(const char *s) const { return p_.precache.IsDecal(s); }

void EngineServer::GetGameDir(char *out, int maxlength) {
    if (!out || maxlength <= 0) return;
    // maxlength counts the terminator, so a longer path is cut to maxlength - 1 characters.
    Q_strncpy(out, p_.gameDir.c_str(), maxlength);
}

void EngineServer::ServerCommand(const char *str) {
    if (!str) return;
    size_t len = std::strlen(str);
    // The engine insists on terminated text, so a command never runs glued to the next one.
    if (len && str[len - 1] != '\n' && str[len - 1] != ';') {
        p_.console.Output().PrintLine(std::string("ServerCommand, bad server command ") + str +
                                      " (not newline terminated)");
        return;
    }
    // Text is only queued here; ServerExecute runs the buffer. An empty string passes the check
    // above.
    p_.buffer.Append(str);
}

void EngineServer::ServerExecute() { p_.buffer.Execute(); }

int EngineServer::Cmd_Argc() { return p_.console.CurrentArgs().Argc(); }
// The engine hands out its own argument buffer; nobody writes through it.
char *EngineServer::Cmd_Argv(int argc) { return const_cast<char *>(p_.console.CurrentArgs().Argv(argc)); }
const char *EngineServer::Cmd_Args() { return p_.console.CurrentArgs().Args(); }

int EngineServer::IndexOfEdict(const edict_t *pEdict) { return p_.edicts.IndexOf(pEdict); }
// A free edict gives null here, just as an index out of range does.
edict_t *EngineServer::PEntityOfEntIndex(int iEntIndex) { return p_.edicts.InUse(iEntIndex); }
int EngineServer::GetEntityCount() { return p_.edicts.CountInUse(); }
edict_t *EngineServer::CreateEdict(int iForceEdictIndex) { return p_.edicts.Create(iForceEdictIndex); }
void EngineServer::RemoveEdict(edict_t *e) { p_.edicts.Remove(e); }

// 0 can mean "no client" because index 0 belongs to the world and player slots start at 1.
int EngineServer::ClientSlotOf(const edict_t *e) {
    if (!e) return 0;
    int index = p_.edicts.IndexOf(e);
    return p_.clients.InUse(index) ? index : 0;
}

int EngineServer::GetPlayerUserId(const edict_t *e) {
    int slot = ClientSlotOf(e);
    // -1 marks an edict that is not a connected client, since 0 is left as a possible user id.
    return slot ? p_.clients.InUse(slot)->userId : -1;
}

const char *EngineServer::GetPlayerNetworkIDString(const edict_t *e) {
    int slot = ClientSlotOf(e);
    return slot ? p_.clients.InUse(slot)->networkId.c_str() : nullptr;
}

void EngineServer::SetView(const edict_t *pClient, const edict_t *pViewent) {
    int client = ClientSlotOf(pClient);
    int view = p_.edicts.IndexOf(pViewent);
    // The two tests differ because 0 is no client slot but is a valid edict to see through; only a
    // pointer from outside the table gives a negative view.
    if (!client || view < 0) {
        p_.console.Output().PrintLine("SetView: not a client");
        return;
    }
    p_.views.Set(client, view, p_.clock.Globals().tickcount);
}

void EngineServer::StaticDecal(const Vector &origin, int decalIndex, int entityIndex, int modelIndex,
                               bool lowpriority) {
    p_.decals.Add({origin, decalIndex, entityIndex, modelIndex, lowpriority, p_.clock.Globals().tickcount});
}

void EngineServer::Message_DetermineMulticastRecipients(bool, const Vector &origin,
                                                        CBitVec<ABSOLUTE_PLAYER_LIMIT> &playerbits) {
    // The caller's set may hold earlier recipients, so it is emptied before players are added.
    playerbits.ClearAll();
    for (int slot : p_.clients.SlotsInUse()) {
        edict_t *e = p_.edicts.InUse(slot);
        if (!e) continue;
        // Position comes from the game's player info. When there is none, the distance cannot be
        // measured and the player is counted as a recipient.
        IPlayerInfo *info = p_.game.playerInfo ? p_.game.playerInfo->GetPlayerInfo(e) : nullptr;
        if (info) {
            Vector d = info->GetAbsOrigin() - origin;
            // A player at exactly kHearingDistance still hears.
            if (d.Length() > kHearingDistance) continue;
        }
        // Bits count from 0 and slots from 1, so the player in slot 1 is bit 0.
        playerbits.Set(slot - 1);
    }
}

bf_write *EngineServer::UserMessageBegin(IRecipientFilter *filter, int msg_type) {
    return p_.messages.Begin(filter, msg_type);
}

void EngineServer::MessageEnd() { p_.messages.End(); }

void EngineServer::ClientPrintf(edict_t *pEdict, const char *szMsg) {
    int client = ClientSlotOf(pEdict);
    // Text for an edict that is not a connected client is dropped without a message.
    if (client && szMsg) p_.prints.Add(client, szMsg);
}

void EngineServer::LogPrint(const char *msg) {
    if (msg) p_.log.Add(msg);
}

// Uses the clock's RealTime, while the records above are stamped with tickcount from its Globals.
float EngineServer::Time() { return (float)p_.clock.RealTime(); }

}  // namespace simhost
