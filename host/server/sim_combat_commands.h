// sim_ commands that move players and make them fight:
//   sim_move SLOT X Y Z, sim_team SLOT TEAM, sim_health SLOT HEALTH,
//   sim_shoot SHOOTER VICTIM [HITGROUP] [WEAPON] [DAMAGE],
//   sim_explode X Y Z RADIUS DAMAGE WEAPON [THROWER], sim_bomb X Y Z RADIUS DAMAGE [PLANTER],
//   sim_refuse CLASSNAME COUNT.
#pragma once

namespace simhost {

class CommandSet;
class Console;
class SimServer;

void AddCombatCommands(CommandSet &commands, Console &console, SimServer &server);

}  // namespace simhost
