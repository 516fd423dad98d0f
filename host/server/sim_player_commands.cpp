/*
 * Carries out the commands that add, remove, reconnect and speak for simulated players. Each Run
 * checks its arguments, hands the work to SimServer and reports from the result. Successful kicks
 * and client commands print nothing here.
 */
#include "sim_player_commands.h"

#include "engine/client_list.h"
#include "engine/console.h"
#include "engine/console_output.h"
#include "number_args.h"
#include "sim_server.h"

namespace simhost {

namespace {
// Reads the client list after the add instead of echoing the arguments, so the line shows the name
// and ids the server holds. When the slot has no client in use, it prints nothing.
void Joined(Console &console, SimServer &server, int slot) {
    const ClientRecord *r = server.Clients().InUse(slot);
    if (!r) return;
    console.Output().PrintLine("sim: " + r->name + " joined in slot " + std::to_string(slot) + " (user id " +
                               std::to_string(r->userId) + ", " + r->networkId + ")");
}
}  // namespace

void SimAddPlayerCommand::Run(const CommandArgs &args) {
    if (args.Argc() < 2) {
        console_.Output().PrintLine("Usage: sim_addplayer NAME [NETWORKID]");
        return;
    }
    Joined(console_, server_, server_.AddPlayer(args.Argv(1), args.Argv(2)));
}

void SimAddBotCommand::Run(const CommandArgs &args) {
    if (args.Argc() < 2) {
        console_.Output().PrintLine("Usage: sim_addbot NAME");
        return;
    }
    Joined(console_, server_, server_.AddBot(args.Argv(1)));
}

void SimKickCommand::Run(const CommandArgs &args) {
    int slot = 0;
    if (!ParseIntArg(args.Argv(1), 1, ClientList::kMaxSlots, &slot)) {
        console_.Output().PrintLine("Usage: sim_kick SLOT");
        return;
    }
    if (!server_.RemovePlayer(slot)) console_.Output().PrintLine("sim_kick: no player in slot " + std::to_string(slot));
}

void SimReconnectCommand::Run(const CommandArgs &args) {
    int slot = 0;
    if (!ParseIntArg(args.Argv(1), 1, ClientList::kMaxSlots, &slot)) {
        console_.Output().PrintLine("Usage: sim_reconnect SLOT");
        return;
    }
    if (!server_.ReconnectPlayer(slot)) {
        console_.Output().PrintLine("sim_reconnect: no player in slot " + std::to_string(slot));
        return;
    }
    // The record is fetched after the reconnect, so the name printed is the one now in the slot.
    const ClientRecord *r = server_.Clients().InUse(slot);
    if (r) console_.Output().PrintLine("sim: " + r->name + " reconnected in slot " + std::to_string(slot));
}

void SimClientCmdCommand::Run(const CommandArgs &args) {
    int slot = 0;
    if (args.Argc() < 3 || !ParseIntArg(args.Argv(1), 1, ClientList::kMaxSlots, &slot)) {
        console_.Output().PrintLine("Usage: sim_clientcmd SLOT TEXT...");
        return;
    }
    // Unquoted text such as "sim_clientcmd 2 say hello" has an Argc of 4 and is taken from
    // ArgsFrom(2). With "say hello" in quotes Argc is 3, and the single argument replaces it.
    std::string text = args.ArgsFrom(2);
    // The text may be quoted as one argument to carry separators.
    if (args.Argc() == 3) text = args.Argv(2);
    if (!server_.ClientCommand(slot, text))
        console_.Output().PrintLine("sim_clientcmd: no player in slot " + std::to_string(slot));
}

}  // namespace simhost
