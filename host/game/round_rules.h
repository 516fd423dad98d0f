// The game's rounds and the deaths the game causes by itself (the world, a suicide), with the
// events the game announces for them.
#pragma once

struct edict_t;

namespace simhost {

class PlayerEntity;

// "round_end" with the winning team, the reason and the message.
void EndRound(int winner, int reason, const char *message);
// The round restarts: the game's blood decals, ragdolls and props go, every player spawns
// again ("player_spawn" each), then "round_start".
void RestartRound();
// Damage from the world (a fall): "player_hurt" with attacker 0 and, when no health is left,
// Event_Killed and "player_death" with attacker 0. False when the player is not alive.
bool WorldDamage(PlayerEntity *player, int damage);
// The player kills himself: Event_Killed, then "player_death" naming him as his own attacker.
bool Suicide(PlayerEntity *player);

}  // namespace simhost
