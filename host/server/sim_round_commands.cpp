/*
 * Registers console commands that end or restart the round and that hurt or kill a player through
 * the world or by suicide. Each is a lambda that checks any arguments it takes, gets the running
 * game through GameOf, and calls it. Bad arguments are reported before the game is looked up, so a
 * usage line appears even when no game is running.
 */
#include "sim_round_commands.h"

#include <string>

#include "engine/client_list.h"
#include "engine/console.h"
#include "engine/console_output.h"
#include "engine/engine_command.h"
#include "number_args.h"
#include "shared/sim_interfaces.h"
#include "sim_server.h"

namespace simhost {
namespace {

// Stands in when DAMAGE is left out of sim_fall; a value given by hand may go up to kMaxDamage.
constexpr int kDeadlyFall = 1000;
constexpr int kMaxDamage = 100000;

void Say(Console &console, const std::string &line) { console.Output().PrintLine(line); }

// The game behind the server, or null (and a line saying so).
ISimGame *GameOf(Console &console, SimServer &server, const char *command) {
    ISimGame *game = server.SimGame();
    if (!game) Say(console, std::string(command) + ": no game is running");
    return game;
}

}  // namespace

// The lambdas capture console and server by reference, so both must outlive the command set. The
// parsed values are locals of each call, so nothing carries over from one run to the next.
void AddSimRoundCommands(CommandSet &commands, Console &console, SimServer &server) {
    commands.Add<FunctionCommand>(
        console, "sim_round_end", "sim_round_end [WINNER] [REASON] [MESSAGE]: the round ends",
        [&console, &server](const CommandArgs &args) {
            int winner = 0, reason = 0;
            // Each argument is parsed only if present, and otherwise keeps its zero.
            // "sim_round_end 2" has an Argc of 2, so the winner is 2, the reason 0 and the message
            // empty.
            if ((args.Argc() > 1 && !ParseIntArg(args.Argv(1), 0, 255, &winner)) ||
                (args.Argc() > 2 && !ParseIntArg(args.Argv(2), 0, 255, &reason))) {
                Say(console, "Usage: sim_round_end [WINNER 0-255] [REASON 0-255] [MESSAGE]");
                return;
            }
            ISimGame *game = GameOf(console, server, "sim_round_end");
            if (!game) return;
            // The message is a single argument, so one with spaces has to be quoted.
            game->EndRound(winner, reason, args.Argc() > 3 ? args.Argv(3) : "");
            Say(console, "sim: the round ends");
        });
    commands.Add<FunctionCommand>(console, "sim_round_start", "sim_round_start: the round restarts",
                                  [&console, &server](const CommandArgs &) {
                                      ISimGame *game = GameOf(console, server, "sim_round_start");
                                      if (!game) return;
                                      game->RestartRound();
                                      Say(console, "sim: a new round starts");
                                  });
    commands.Add<FunctionCommand>(
        console, "sim_fall", "sim_fall SLOT [DAMAGE]: the world hurts the player (default: a deadly fall)",
        [&console, &server](const CommandArgs &args) {
            int slot = 0, damage = kDeadlyFall;
            // The slot is required while the damage is optional, and 0 is accepted as damage.
            // "sim_fall 3" passes 1000 for slot 3, and "sim_fall 3 40" passes 40.
            if (!ParseIntArg(args.Argv(1), 1, ClientList::kMaxSlots, &slot) ||
                (args.Argc() > 2 && !ParseIntArg(args.Argv(2), 0, kMaxDamage, &damage))) {
                Say(console, "Usage: sim_fall SLOT [DAMAGE 0-" + std::to_string(kMaxDamage) + "]");
                return;
            }
            ISimGame *game = GameOf(console, server, "sim_fall");
            if (!game) return;
            if (!game->WorldDamage(server.EdictOfSlot(slot), damage))
                Say(console, "sim_fall: no living player in slot " + std::to_string(slot));
        });
    commands.Add<FunctionCommand>(console, "sim_suicide", "sim_suicide SLOT: the player kills himself",
                                  [&console, &server](const CommandArgs &args) {
                                      int slot = 0;
                                      if (!ParseIntArg(args.Argv(1), 1, ClientList::kMaxSlots, &slot)) {
                                          Say(console, "Usage: sim_suicide SLOT");
                                          return;
                                      }
                                      ISimGame *game = GameOf(console, server, "sim_suicide");
                                      if (!game) return;
                                      // A false answer from the game is reported as no living
                                      // player in the slot; success prints nothing here.
                                      if (!game->Suicide(server.EdictOfSlot(slot)))
                                          Say(console, "sim_suicide: no living player in slot " + std::to_string(slot));
                                  });
}

}  // namespace simhost
