// sim_ commands that print what clients would see, for a person at the console:
//   sim_effects [COUNT]  the temporary effects sent since its last report (the last COUNT of
//                        them listed, default 20) with recipients and drops,
//   sim_decals           the game's decals of this round and the engine's static decals,
//   sim_entities         every entity in use with its class and position,
//   sim_views            the view changes since its last report (whose view is on which
//                        entity, since when).
#pragma once

namespace simhost {

class CommandSet;
class Console;
class SimServer;

void AddWorldReportCommands(CommandSet &commands, Console &console, SimServer &server);

}  // namespace simhost
