// The game's combat: bullets, radius damage and the bomb, and what damage does to a player.
#pragma once
#include "game_identity.h"

class CTakeDamageInfo;
class ISimCombat;

namespace simhost {

class PlayerEntity;

// The blood effect the game sends for a bullet hit on a player. Day of Defeat: Source's own
// name is not confirmed; it is kept here only.
constexpr const char *kGameBloodEffect = kIsCstrike ? "csblood" : kThisGame == kGameHl2mp ? "bloodimpact" : "dodblood";

// Health goes down by the damage and "player_hurt" goes out; at 0 the player dies through his
// Event_Killed slot and "player_death" follows (a head shot when the hit group is the head).
// True when this damage killed him.
bool ApplyPlayerDamage(PlayerEntity *victim, const CTakeDamageInfo &info, int hitgroup, const char *weapon);

// A new round clears the world: the game's decals go from every client, and every entity but
// the world and the players (ragdolls, props, gibs, the bomb) is removed. Static decals stay.
void ClearRoundWorld();

ISimCombat &SimCombat();

}  // namespace simhost
