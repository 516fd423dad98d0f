// sim_ commands for what the game does by itself: rounds and deaths without a shooter.
//   sim_round_end [WINNER] [REASON] [MESSAGE]   the round ends ("round_end")
//   sim_round_start                              the round restarts: everybody spawns again,
//                                                "round_start"
//   sim_fall SLOT [DAMAGE]                       the world hurts the player (default: a
//                                                deadly fall)
//   sim_suicide SLOT                             the player kills himself
#pragma once

namespace simhost {

class CommandSet;
class Console;
class SimServer;

void AddSimRoundCommands(CommandSet &commands, Console &console, SimServer &server);

}  // namespace simhost
