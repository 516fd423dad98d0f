// Host-only interface of the game image's combat: what the engine's sim_ commands and the
// tests use to move players and make them fight. Every step inside goes through the game's
// own mechanisms (virtual slots, its temporary-entity system, the engine's filters and
// traces), so a plug-in's hooks see what they would see on a real server.
#pragma once
#include "mathlib/vector.h"
#include "public/edict.h"

#define SIMCOMBAT_INTERFACE_VERSION "SimCombat001"

// A player as the game sees him.
struct SimPlayerState {
    Vector origin;      // feet: the collision origin
    Vector eyes;        // EyePosition through the entity's slot
    int health;
    int team;
    bool alive;
};

// What one bullet did.
struct SimShot {
    bool hit;             // the victim was reached (nothing solid in between)
    int hitEntity;        // entity index of what the bullet struck first (0: the world)
    Vector hitPosition;   // where it struck
    int healthLeft;       // the victim's health after the hit
    bool killed;          // the hit killed him (Event_Killed ran)
};

// Any entity as the game sees it; the texts stay valid while the entity lives.
struct SimEntityState {
    const char *className;
    const char *model;
    Vector origin;
    QAngle angles;
    Vector velocity;
    int collisionGroup;
    int physicsMode;    // a multiplayer physics prop's mode; 0 for anything else
    float mass;         // the physics prop's mass; 0 for anything else
    bool physics;       // it has a physics object
    bool asleep;        // that object is at rest
};

class ISimCombat {
public:
    virtual ~ISimCombat() {}
    virtual bool GetPlayer(edict_t *player, SimPlayerState *out) = 0;
    // Puts the player's feet at the point; false when the edict holds no player.
    virtual bool MovePlayer(edict_t *player, const Vector &origin) = 0;
    virtual bool SetTeam(edict_t *player, int team) = 0;
    virtual bool SetHealth(edict_t *player, int health) = 0;

    // The shooter fires one bullet from his eyes at the victim's hit group (1: the head, aimed
    // at the eyes; anything else at the chest). The game's TraceAttack runs through the
    // victim's slot, its blood effect goes out, the health drops and at 0 he dies.
    virtual bool Shoot(edict_t *shooter, edict_t *victim, int hitgroup, const char *weapon, float damage,
                       SimShot *out) = 0;
    // A grenade or rocket bursting at the point: players within the radius take damage
    // falling off with distance, without TraceAttack. Returns how many were hurt.
    virtual int Explode(const Vector &position, float radius, float damage, const char *weapon,
                        edict_t *thrower) = 0;
    // Counter-Strike: Source's bomb at the point: the planted bomb (CPlantedC4) deals the
    // damage through TraceAttack as its inflictor, then goes. -1 on a game without the bomb.
    virtual int DetonateBomb(const Vector &position, float radius, float damage, edict_t *planter) = 0;

    virtual bool DescribeEntity(edict_t *edict, SimEntityState *out) = 0;
    // The last value the entity was given for the key, or null.
    virtual const char *KeyValueOf(edict_t *edict, const char *key) = 0;
    // The game refuses the next `count` entities of the class (CreateEntityByName gives null).
    virtual void RefuseEntities(const char *className, int count) = 0;
    // The game sends an effect of its own through its temporary-entity system, to the audible
    // set of the point (as any of its effects goes).
    virtual void SendGameEffect(const char *name, const Vector &origin, const Vector &normal) = 0;
    // The name of the blood effect this game sends for a bullet hit.
    virtual const char *BloodEffectName() = 0;
};
