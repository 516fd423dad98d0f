// The game's own events, announced through the engine's game-event manager the way the game
// server does: each game declares which events it has and which fields they carry, and only
// those fields are set (Day of Defeat: Source and Half-Life 2: Deathmatch announce no
// "headshot", only Counter-Strike: Source has "bomb_exploded"). An event nobody listens to is
// not created, as in the engine.
#pragma once

class CBaseEntity;

namespace simhost {

class PlayerEntity;

enum class EventFieldType { kBool, kByte, kShort, kLong, kFloat, kString };

struct EventFieldDecl {
    const char *name;
    EventFieldType type;
};

// The field's declared type for this game's event; false when the game's event lacks the field
// or the game has no such event.
bool DeclaredField(const char *event, const char *field, EventFieldType *type);
bool DeclaresEvent(const char *event);

// The user id the game puts into an event for this entity: the player's own, 0 for the world
// and for anything that is not a connected player.
int EventUserId(CBaseEntity *entity);

// After damage was taken from the player's health: "player_hurt" with what is left (never
// below 0). attacker may be null (the world).
void AnnouncePlayerHurt(PlayerEntity *victim, CBaseEntity *attacker, int damage, int hitgroup, const char *weapon);
// After the player's Event_Killed: "player_death". A suicide names the victim as attacker.
void AnnouncePlayerDeath(PlayerEntity *victim, CBaseEntity *attacker, const char *weapon, bool headshot);
// At the end of every (re)spawn.
void AnnouncePlayerSpawn(PlayerEntity *player);
void AnnounceRoundStart(int timelimit, int fraglimit, const char *objective);
void AnnounceRoundEnd(int winner, int reason, const char *message);
// Counter-Strike: Source only; other games announce nothing.
void AnnounceBombExploded(CBaseEntity *planter, int site);

}  // namespace simhost
