/*
 * Carries a client through joining, playing and leaving by calling the game in a fixed order while
 * keeping the client record, the edict and the server log in step. Connect claims a slot and an
 * edict before asking the game, and gives both back on refusal; Enter does the part shared with
 * Reconnect. Disconnect tells the game first and only then gives up the edict and the record.
 * Connect and Reconnect also need levelRunning_, which is set from outside through
 * SetLevelRunning.
 */
#include "client_sessions.h"

#include "client_list.h"
#include "command_text.h"
#include "console.h"
#include "console_output.h"
#include "edict_table.h"
#include "game_interfaces.h"
#include "public/eiface.h"
#include "server_log.h"
#include "shared/sim_interfaces.h"

namespace simhost {

namespace {
// The port follows the slot, so slot 3 gets 27008 and no two slots share one.
std::string AddressOf(int slot, bool fake) {
    return fake ? "none" : "127.0.0.1:" + std::to_string(27005 + slot);
}
}  // namespace

edict_t *ClientSessions::EdictOf(int slot) {
    if (!clients_.InUse(slot)) return nullptr;
    return edicts_.At(slot);
}

// Needs a slot in range. A bot Bob with user id 2 gives "Bob<2><BOT><>" with the quotes; the last
// pair stays empty.
std::string ClientSessions::LogName(int slot) const {
    const ClientRecord *r = clients_.Slot(slot);
    return "\"" + r->name + "<" + std::to_string(r->userId) + "><" + r->networkId + "><>\"";
}

int ClientSessions::Connect(const std::string &name, const std::string &networkId, bool fake) {
    ConsoleOutput &out = console_.Output();
    if (!levelRunning_ || !game_.clients) {
        out.PrintLine("Can't connect " + name + ": no map is running");
        return 0;
    }
    int slot = clients_.FirstFreeSlot();
    if (!slot) {
        out.PrintLine("Can't connect " + name + ": server is full");
        return 0;
    }
    std::string id = fake ? "BOT" : networkId;
    // Slot 3 gets STEAM_0:1:1003; the slot is part of the number, so made-up ids of different
    // slots differ.
    if (id.empty()) id = "STEAM_0:" + std::to_string(slot % 2) + ":" + std::to_string(1000 + slot);
    clients_.Occupy(slot, name, id, fake);
    edict_t *edict = edicts_.Create(slot);

    char reject[256] = "";
    std::string address = AddressOf(slot, fake);
    bool allowed = game_.clients->ClientConnect(edict, name.c_str(), address.c_str(), reject, sizeof(reject));
    // Ends the text even if the game filled all 256 bytes.
    reject[sizeof(reject) - 1] = 0;
    if (!allowed) {
        out.PrintLine(name + " was rejected: " + reject);
        // Undoes Create and Occupy, so the slot is free for the next Connect.
        edicts_.Remove(edict);
        clients_.Release(slot);
        return 0;
    }
    Enter(slot, edict, address);
    return slot;
}

void ClientSessions::Enter(int slot, edict_t *edict, const std::string &address) {
    log_.Add(LogName(slot) + " connected, address \"" + address + "\"");
    game_.clients->ClientPutInServer(edict, clients_.InUse(slot)->name.c_str());
    game_.clients->ClientActive(edict, false);
    log_.Add(LogName(slot) + " entered the game");
}

bool ClientSessions::Disconnect(int slot, const std::string &reason) {
    edict_t *edict = EdictOf(slot);
    if (!edict) return false;
    // Taken now because Release blanks the record that LogName reads.
    std::string who = LogName(slot);
    if (game_.clients && !edict->IsFree()) game_.clients->ClientDisconnect(edict);
    // The player entity outlives the call (a post hook on it still finds it), then goes: the
    // engine has the game let go of it through IServerGameEnts before it frees the edict.
    if (!edict->IsFree()) {
        if (game_.ents) game_.ents->FreeContainingEntity(edict);
        else if (game_.sim) game_.sim->FreeContainingEntity(edict);
    }
    edicts_.Remove(edict);
    clients_.Release(slot);
    log_.Add(who + " disconnected (reason \"" + reason + "\")");
    return true;
}

bool ClientSessions::Reconnect(int slot) {
    edict_t *edict = EdictOf(slot);
    if (!edict || edict->IsFree() || !levelRunning_ || !game_.clients) return false;
    const ClientRecord *r = clients_.InUse(slot);
    std::string name = r->name;
    char reject[256] = "";
    std::string address = AddressOf(slot, r->fake);
    bool allowed = game_.clients->ClientConnect(edict, name.c_str(), address.c_str(), reject, sizeof(reject));
    reject[sizeof(reject) - 1] = 0;
    if (!allowed) {
        console_.Output().PrintLine(name + " was rejected: " + reject);
        Disconnect(slot, reject);
        // Still true: the request was handled, though the refusal ended in a disconnect.
        return true;
    }
    Enter(slot, edict, address);
    return true;
}

bool ClientSessions::Command(int slot, const std::string &text) {
    edict_t *edict = EdictOf(slot);
    if (!edict || !game_.clients) return false;
    for (const CommandPiece &piece : SplitCommands(text)) {
        // Skipped without a message, whereas Console::ExecuteText prints one.
        if (piece.tooLong) continue;
        CommandArgs args = CommandArgs::Parse(piece.text);
        if (args.Argc() == 0) continue;
        console_.RunWithArgs(args, [&] {
            // Set for each command, inside RunWithArgs, so the client index and the current
            // arguments belong together; slot 1 is index 0.
            game_.clients->SetCommandClient(slot - 1);
            game_.clients->ClientCommand(edict);
        });
    }
    return true;
}

// ClientConnect is not called again: these clients were admitted earlier and keep their slot, user
// id and name.
void ClientSessions::PutAllInServer() {
    if (!game_.clients) return;
    for (int slot : clients_.SlotsInUse()) {
        edict_t *edict = edicts_.Create(slot);
        const ClientRecord *r = clients_.InUse(slot);
        game_.clients->ClientPutInServer(edict, r->name.c_str());
        game_.clients->ClientActive(edict, false);
    }
}

}  // namespace simhost
