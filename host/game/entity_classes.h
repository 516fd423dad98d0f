// The entity classes of the game server, each deriving (single inheritance, so every entity
// pointer is also its CBaseEntity pointer) from the base entity. Each class's
// PlaceOperations puts its own versions of the operations into its virtual table on top of
// its base class's.
#pragma once
#include <string>
#include <vector>

#include "base_entity.h"
#include "player_info.h"

namespace simhost {

class AnimatingEntity : public CBaseEntity {
public:
    using CBaseEntity::CBaseEntity;

    void Ignite(float lifetime, bool npcOnly, float size, bool calledByLevelDesigner);

    static void PlaceOperations(VTableBuilder &table);

    int m_nSkin = 0;
    int m_nSequence = 0;
    float m_flModelScale = 1.0f;
    int m_bOnFire = 0;
    float m_flIgniteLifetime = 0.0f;
};

// Where a player stands with the game, as a base player keeps it. Disconnected: the game is
// through with his leaving, but his entity is still there until the engine frees it.
enum class PlayerConnection { Connected, Disconnected };

class PlayerEntity : public AnimatingEntity {
public:
    explicit PlayerEntity(const EntityClass *entityClass);

    void Spawn();
    Vector EyePosition();
    QAngle EyeAngles();
    SIM_BY_VALUE_SLOT(Vector, EyePosition)
    SIM_BY_VALUE_SLOT(QAngle, EyeAngles)
    void Teleport(const Vector *origin, const QAngle *angles, const Vector *velocity);
    void Event_Killed(const CTakeDamageInfo &info);
    void Event_Dying();
    CBaseEntity *GiveNamedItem(const char *name, int subType);
    void SetPlayerUnderWater(bool underWater);

    static void PlaceOperations(VTableBuilder &table);

    IPlayerInfo *PlayerInfo() { return &m_PlayerInfo; }
    const char *PlayerName() const { return m_szNetname.c_str(); }
    void SetPlayerName(const char *name) { m_szNetname = name ? name : ""; }
    // The ragdoll the handle designates while it still exists, else null.
    CBaseEntity *Ragdoll() const;
    void RemoveRagdoll();
    const std::vector<std::string> &GivenItems() const { return m_GivenItems; }
    PlayerConnection Connection() const { return m_Connection; }
    void SetConnection(PlayerConnection state) { m_Connection = state; }

    // The base player's fields.
    int m_ArmorValue = 0;
    int m_iFrags = 0;
    int m_iDeaths = 0;
    int m_nTickBase = 0;
    int m_bUnderWater = 0;
    QAngle m_angEyeAngles;
    // The game's player class's fields.
    CBaseHandle m_hRagdoll;
    int m_iAccount = 800;

private:
    void CreateRagdoll();

    std::string m_szNetname;
    std::vector<std::string> m_GivenItems;
    PlayerConnection m_Connection = PlayerConnection::Connected;
    GamePlayerInfo m_PlayerInfo;
};

// prop_physics_multiplayer: what the plug-in's gibs are.
class PhysicsPropEntity : public AnimatingEntity {
public:
    using AnimatingEntity::AnimatingEntity;

    void Spawn();
    bool KeyValueSlot(const char *key, const char *value);

    static void PlaceOperations(VTableBuilder &table);

    int m_iPhysicsMode = 0;
    float m_fMass = 0.0f;
    float m_flInertiaScale = 1.0f;
    float m_flDamageScale = 1.0f;
};

// A player's ragdoll (the game's own ragdoll class) and prop_ragdoll.
class RagdollEntity : public AnimatingEntity {
public:
    using AnimatingEntity::AnimatingEntity;

    void Spawn();

    static void PlaceOperations(VTableBuilder &table);

    CBaseHandle m_hPlayer;
    Vector m_vecRagdollOrigin;
    Vector m_vecRagdollVelocity;
};

// worldspawn, always on edict 0: a brush model, solid BSP.
class WorldEntity : public CBaseEntity {
public:
    using CBaseEntity::CBaseEntity;

    void Spawn();

    static void PlaceOperations(VTableBuilder &table);

    Vector m_WorldMins;
    Vector m_WorldMaxs;
};

// planted_c4 (Counter-Strike: Source).
class PlantedC4Entity : public AnimatingEntity {
public:
    using AnimatingEntity::AnimatingEntity;

    void Spawn();

    static void PlaceOperations(VTableBuilder &table);

    int m_bBombTicking = 0;
    float m_flC4Blow = 0.0f;
};

// The player entity on the edict, or null when it holds none (or another kind of entity).
PlayerEntity *PlayerOnEdict(const edict_t *edict);
PlayerEntity *AsPlayer(CBaseEntity *entity);

}  // namespace simhost
