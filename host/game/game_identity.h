// Which game this image is. Every game-dependent name and number lives here; the image's
// sources are compiled once per game with SIM_GAME_ID set to 1, 2 or 3.
#pragma once

#if !defined(SIM_GAME_ID)
#error "SIM_GAME_ID must be 1 (cstrike), 2 (dod) or 3 (hl2mp)"
#endif

namespace simhost {

enum GameId { kGameCstrike = 1, kGameDod = 2, kGameHl2mp = 3 };

constexpr GameId kThisGame = static_cast<GameId>(SIM_GAME_ID);
static_assert(kThisGame >= kGameCstrike && kThisGame <= kGameHl2mp, "unknown SIM_GAME_ID");

constexpr bool kIsCstrike = kThisGame == kGameCstrike;

struct GameNames {
    const char *description;
    const char *playerServerClass;
    const char *playerSendTable;
    const char *ragdollServerClass;
    const char *ragdollSendTable;
    const char *ragdollClassName;
    const char *playerModel;
};

inline constexpr GameNames kGameNames[] = {
    {"", "", "", "", "", "", ""},
    {"Counter-Strike: Source", "CCSPlayer", "DT_CSPlayer", "CCSRagdoll", "DT_CSRagdoll", "cs_ragdoll",
     "models/player/ct_urban.mdl"},
    {"Day of Defeat: Source", "CDODPlayer", "DT_DODPlayer", "CDODRagdoll", "DT_DODRagdoll", "dod_ragdoll",
     "models/player/american_rifleman.mdl"},
    {"Half-Life 2 Deathmatch", "CHL2MP_Player", "DT_HL2MP_Player", "CHL2MPRagdoll", "DT_HL2MPRagdoll",
     "hl2mp_ragdoll", "models/combine_soldier.mdl"},
};

inline constexpr const GameNames &kNames = kGameNames[kThisGame];

// Team games put a new player on one of the two teams; deathmatch leaves him unassigned.
constexpr bool kAssignsTeams = kThisGame != kGameHl2mp;

// Only Counter-Strike: Source has the bomb.
constexpr bool kHasPlantedC4 = kIsCstrike;

// Each game build has fields of its own in its base entity class, so the collision group and
// the render mode sit at positions that differ from build to build; only the send tables and
// data maps say where. These are the bytes each build has ahead of the two fields.
struct BuildFieldRoom {
    int beforeCollisionGroup;
    int beforeRenderMode;
};
#if defined(_WIN32)
inline constexpr BuildFieldRoom kBuildFieldRooms[] = {{0, 0}, {12, 8}, {16, 32}, {20, 4}};
#else
inline constexpr BuildFieldRoom kBuildFieldRooms[] = {{0, 0}, {4, 24}, {8, 12}, {24, 16}};
#endif
inline constexpr BuildFieldRoom kBuildFieldRoom = kBuildFieldRooms[kThisGame];

}  // namespace simhost
