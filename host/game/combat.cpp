/*
 * Applies bullets, blasts and bomb detonations to players given by edict, and reports or changes
 * the state of players and entities. Shoot, Explode and DetonateBomb each settle an amount, wrap
 * it in a CTakeDamageInfo and pass it to ApplyPlayerDamage, which lowers the health and announces
 * the hurt and the death. Shoot asks the engine for a real trace, while the two blasts go by
 * distance alone. The service has no fields of its own: what it changes lives in the entities, the
 * registry and CreationRefusals.
 */
#include "combat.h"

#include <cmath>

#include "creation_refusals.h"
#include "engine_links.h"
#include "entity_class.h"
#include "entity_classes.h"
#include "entity_registry.h"
#include "game/itempents.h"
#include "game/takedamageinfo.h"
#include "game_event_notices.h"
#include "game_filters.h"
#include "image_interfaces.h"
#include "public/eiface.h"
#include "public/engine/IEngineTrace.h"
#include "sim_combat.h"
#include "sim_interfaces.h"
#include "slot_call.h"

namespace simhost {
namespace {

constexpr int kHitGroupGeneric = 0;
constexpr int kHitGroupHead = 1;
constexpr int kDamageBullet = 0x2;
constexpr int kDamageBlast = 0x40;
constexpr unsigned kMaskShot = 0x4600400B;
constexpr float kBulletRange = 8192.0f;
constexpr float kChestHeight = 40.0f;
constexpr float kPlayerCentre = 36.0f;
constexpr unsigned char kRedBlood = 247;

// Skips the shooter, as the game's bullet trace does.
class SkipEntityFilter final : public ITraceFilter {
public:
    explicit SkipEntityFilter(const IHandleEntity *skip) : m_skip(skip) {}
    bool ShouldHitEntity(IHandleEntity *entity, int) override { return entity != m_skip; }
    TraceType_t GetTraceType() const override { return TRACE_EVERYTHING; }

private:
    const IHandleEntity *m_skip;
};

bool Normalise(Vector *v) {
    float length = v->Length();
    // A zero vector has no direction and would divide by zero; it is left as it was and the caller
    // decides what to do.
    if (length <= 0.0f) return false;
    *v = *v * (1.0f / length);
    return true;
}

// The game's blood for a bullet hit, to the players who can hear the point.
void SendBulletBlood(const Vector &position, const Vector &dir, float damage, int victimIndex) {
    CEffectData data;
    data.m_vOrigin = position;
    data.m_vNormal = dir;
    // The scale must stay positive, so damage of 0 or less is drawn at scale 1.
    data.m_flScale = damage > 0 ? damage : 1.0f;
    data.m_nEntIndex = victimIndex;
    data.m_nColor = kRedBlood;
    GamePASFilter filter(position);
    ITempEntsSystem &te = GameTempEnts();
    te.DispatchEffect(filter, 0.0f, position, kGameBloodEffect, data);
}

// Gathers the players into a separate vector, so a blast can hurt and kill them without walking
// the registry's own list meanwhile.
std::vector<PlayerEntity *> LivingPlayers() {
    std::vector<PlayerEntity *> players;
    for (CBaseEntity *entity : EntityRegistry::Instance().Live())
        if (PlayerEntity *player = AsPlayer(entity); player && player->IsAlive()) players.push_back(player);
    return players;
}

CTakeDamageInfo DamageFrom(const CBaseHandle &inflictor, const CBaseHandle &attacker, float damage, int type,
                           const Vector &position) {
    CTakeDamageInfo info;
    info.SetInflictorHandle(inflictor);
    info.SetAttackerHandle(attacker);
    info.SetDamage(damage);
    info.SetDamageType(type);
    info.SetDamagePosition(position);
    return info;
}

class SimCombatService final : public ISimCombat {
public:
    bool GetPlayer(edict_t *edict, SimPlayerState *out) override {
        PlayerEntity *player = PlayerOnEdict(edict);
        if (!player || !out) return false;
        out->origin = player->m_vecOrigin;
        out->eyes = CallSlot<EntityOp::EyePosition>(player);
        out->health = player->m_iHealth;
        out->team = player->m_iTeamNum;
        out->alive = player->IsAlive();
        return true;
    }

    bool MovePlayer(edict_t *edict, const Vector &origin) override {
        PlayerEntity *player = PlayerOnEdict(edict);
        if (!player) return false;
        CallSlot<EntityOp::Teleport>(player, &origin, nullptr, nullptr);
        return true;
    }

    bool SetTeam(edict_t *edict, int team) override {
        PlayerEntity *player = PlayerOnEdict(edict);
        if (!player) return false;
        CallSlot<EntityOp::ChangeTeam>(player, team);
        return true;
    }

    bool SetHealth(edict_t *edict, int health) override {
        PlayerEntity *player = PlayerOnEdict(edict);
        // Health below 1 is refused: writing it here would leave out the Event_Killed call and the
        // death notice that ApplyPlayerDamage makes.
        if (!player || !player->IsAlive() || health < 1) return false;
        player->m_iHealth = health;
        // The field is written directly, so the edict has to be marked as changed for the engine
        // to send the new value.
        if (player->Edict()) player->Edict()->StateChanged();
        return true;
    }

    bool Shoot(edict_t *shooterEdict, edict_t *victimEdict, int hitgroup, const char *weapon, float damage,
               SimShot *out) override {
        PlayerEntity *shooter = PlayerOnEdict(shooterEdict);
        PlayerEntity *victim = PlayerOnEdict(victimEdict);
        IEngineTrace *engineTrace = Links().trace;
        // Everything is checked before any work, so a false return leaves both players and *out
        // untouched.
        if (!shooter || !victim || shooter == victim || !shooter->IsAlive() || !victim->IsAlive() || !engineTrace)
            return false;
        SimShot shot{};
        Vector start = CallSlot<EntityOp::EyePosition>(shooter);
        // A head shot aims at the victim's eyes and any other hit group at a point 40 units above
        // his origin: with the origin at z = 64, the aim is at z = 104.
        Vector aim = hitgroup == kHitGroupHead ? CallSlot<EntityOp::EyePosition>(victim)
                                               : victim->m_vecOrigin + Vector(0, 0, kChestHeight);
        Vector dir = aim - start;
        // Fails when the aim point is exactly at the shooter's eyes, since no direction can be
        // drawn from that.
        if (!Normalise(&dir)) return false;

        Ray_t ray;
        // The ray goes on through the aim point to the full bullet range, so it does not stop
        // short of a victim whose body lies slightly behind that point.
        ray.Init(start, start + dir * kBulletRange);
        SkipEntityFilter filter(shooter);
        trace_t tr;
        engineTrace->TraceRay(ray, kMaskShot, &filter, &tr);
        shot.hitPosition = tr.endpos;
        // With no entity in the trace the index is 0, the same number the world has.
        shot.hitEntity = tr.m_pEnt ? tr.m_pEnt->EntityIndex() : 0;
        // A wall or another player in the way takes the bullet: hitEntity then names what was
        // struck and the victim loses nothing.
        shot.hit = tr.m_pEnt == victim;
        if (shot.hit) {
            // The hit group the caller asked for replaces the one the trace found, so TraceAttack
            // sees the same group that ApplyPlayerDamage gets.
            tr.hitgroup = hitgroup;
            CTakeDamageInfo info = DamageFrom(shooter->m_RefEHandle, shooter->m_RefEHandle, damage, kDamageBullet,
                                              tr.endpos);
            // dir has length 1, so the force is as long as the damage: 30 damage gives a force of
            // length 30.
            info.SetDamageForce(dir * damage);
            // TraceAttack comes first, while the victim still has the health he had before the
            // shot.
            CallSlot<EntityOp::TraceAttack>(victim, info, dir, &tr);
            SendBulletBlood(tr.endpos, dir, damage, victim->EntityIndex());
            shot.killed = ApplyPlayerDamage(victim, info, hitgroup, weapon);
        }
        // Read after the damage, so it is the health left on a hit and the unchanged health on a
        // miss.
        shot.healthLeft = victim->m_iHealth;
        if (out) *out = shot;
        // True means that the shot was fired, not that it struck; the hit field tells the two
        // apart.
        return true;
    }

    int Explode(const Vector &position, float radius, float damage, const char *weapon, edict_t *thrower) override {
        if (radius <= 0 || damage <= 0) return 0;
        PlayerEntity *attacker = PlayerOnEdict(thrower);
        // An unknown thrower does not stop the blast; the damage then carries a default handle
        // that names no attacker.
        CBaseHandle attackerHandle = attacker ? attacker->m_RefEHandle : CBaseHandle();
        int hurt = 0;
        for (PlayerEntity *player : LivingPlayers()) {
            float amount = FalloffDamage(position, player, radius, damage);
            if (amount <= 0) continue;
            // No projectile entity is simulated: the thrower stands for the grenade.
            CTakeDamageInfo info = DamageFrom(attackerHandle, attackerHandle, amount, kDamageBlast, position);
            ++hurt;
            ApplyPlayerDamage(player, info, kHitGroupGeneric, weapon);
        }
        return hurt;
    }

    int DetonateBomb(const Vector &position, float radius, float damage, edict_t *planter) override {
        // -1 tells a game without the bomb apart from 0, which means that the bomb could not be
        // created or that its blast reached nobody.
        if (!kHasPlantedC4) return -1;
        EntityRegistry &registry = EntityRegistry::Instance();
        CBaseEntity *bomb = registry.CreateByName("planted_c4", -1);
        if (!bomb) return 0;
        CallSlot<EntityOp::Spawn>(bomb);
        // The bomb is moved to the blast point after its Spawn has run.
        CallSlot<EntityOp::Teleport>(bomb, &position, nullptr, nullptr);
        PlayerEntity *owner = PlayerOnEdict(planter);
        CBaseHandle attackerHandle = owner ? owner->m_RefEHandle : CBaseHandle();
        int hurt = 0;
        for (PlayerEntity *player : LivingPlayers()) {
            float amount = FalloffDamage(position, player, radius, damage);
            if (amount <= 0) continue;
            Vector centre = player->m_vecOrigin + Vector(0, 0, kPlayerCentre);
            Vector dir = centre - position;
            // A player whose centre is exactly on the bomb has no direction from it, so he is
            // pushed straight up.
            if (!Normalise(&dir)) dir.Init(0, 0, 1);
            // No ray is cast for the blast. The trace is filled in by hand, from the bomb to the
            // player's centre, because the TraceAttack slot takes one.
            trace_t tr;
            tr.startpos = position;
            tr.endpos = centre;
            tr.fraction = 0.5f;
            tr.m_pEnt = player;
            tr.hitgroup = 0;
            // The bomb is the inflictor and the planter the attacker, unlike in Explode, where the
            // thrower is both.
            CTakeDamageInfo info = DamageFrom(bomb->m_RefEHandle, attackerHandle, amount, kDamageBlast, position);
            CallSlot<EntityOp::TraceAttack>(player, info, dir, &tr);
            ++hurt;
            ApplyPlayerDamage(player, info, kHitGroupGeneric, "planted_c4");
        }
        AnnounceBombExploded(owner, 0);
        // The bomb is spent; it goes at the end of the frame, after whoever reacts to it.
        registry.RemoveAtFrameEnd(bomb);
        return hurt;
    }

    bool DescribeEntity(edict_t *edict, SimEntityState *out) override {
        CBaseEntity *entity = EntityRegistry::Instance().FromEdict(edict);
        if (!entity || !out) return false;
        *out = SimEntityState{};
        out->className = entity->GetClassname();
        out->model = entity->ModelName();
        out->origin = entity->m_vecOrigin;
        out->angles = entity->m_angRotation;
        out->velocity = entity->m_vecVelocity;
        out->collisionGroup = entity->m_CollisionGroup;
        // The address of the class description is compared, not its text. This check is what makes
        // the downcast to PhysicsPropEntity valid.
        if (&entity->EntityClassOf() == FindEntityClass("prop_physics_multiplayer")) {
            auto *prop = static_cast<PhysicsPropEntity *>(entity);
            out->physicsMode = prop->m_iPhysicsMode;
            out->mass = prop->m_fMass;
        }
        out->physics = entity->PhysicsObject() != nullptr;
        // The left side guards the call: an entity with no physics object is reported as not
        // asleep.
        out->asleep = out->physics && entity->PhysicsObject()->IsAsleep();
        return true;
    }

    const char *KeyValueOf(edict_t *edict, const char *key) override {
        CBaseEntity *entity = EntityRegistry::Instance().FromEdict(edict);
        return entity ? entity->FindKeyValue(key) : nullptr;
    }

    void RefuseEntities(const char *className, int count) override {
        CreationRefusals::Instance().Refuse(className, count);
    }

    void SendGameEffect(const char *name, const Vector &origin, const Vector &normal) override {
        CEffectData data;
        data.m_vOrigin = origin;
        data.m_vNormal = normal;
        GamePASFilter filter(origin);
        ITempEntsSystem &te = GameTempEnts();
        te.DispatchEffect(filter, 0.0f, origin, name ? name : "", data);
    }

    const char *BloodEffectName() override { return kGameBloodEffect; }

private:
    // Full damage at the centre, nothing at the radius; walls are not considered.
    static float FalloffDamage(const Vector &position, PlayerEntity *player, float radius, float damage) {
        // Distance is measured to a point 36 units above the origin, not to the player's feet.
        Vector centre = player->m_vecOrigin + Vector(0, 0, kPlayerCentre);
        float distance = (centre - position).Length();
        // This also keeps the division below from meeting a zero radius, as a distance is never
        // less than 0.
        if (distance >= radius) return 0.0f;
        // With radius 500 and damage 100, a player 125 units away takes 100 * (1 - 0.25) = 75.
        return damage * (1.0f - distance / radius);
    }
};

}  // namespace

void ClearRoundWorld() {
    // The observer hears of the restart before any entity is removed.
    if (ISimObserver *observer = Links().observer) observer->OnRoundRestart();
    EntityRegistry &registry = EntityRegistry::Instance();
    IVEngineServer *engine = Links().engine;
    // The world is the entity at index 0; it is looked up so that the sweep can leave it out.
    CBaseEntity *world = registry.FromEdict(engine ? engine->PEntityOfEntIndex(0) : nullptr);
    // Entities are first collected and then removed, because removing one while walking the live
    // list could upset the walk.
    std::vector<CBaseEntity *> doomed;
    for (CBaseEntity *entity : registry.Live())
        if (entity != world && !AsPlayer(entity)) doomed.push_back(entity);
    for (CBaseEntity *entity : doomed) registry.Remove(entity);
}

bool ApplyPlayerDamage(PlayerEntity *victim, const CTakeDamageInfo &info, int hitgroup, const char *weapon) {
    // A dead player is turned away here, so he is not killed or announced a second time.
    if (!victim || !victim->IsAlive() || victim->m_takedamage == DAMAGE_NO) return false;
    // Fractions round up, so any positive damage costs at least one point: 0.2 becomes 1 and 12.3
    // becomes 13.
    int amount = static_cast<int>(std::ceil(info.GetDamage()));
    if (amount <= 0) return false;
    // Health stops at 0. With 20 health and 55 damage it becomes 0, while the hurt notice below
    // still carries the full 55.
    victim->m_iHealth = victim->m_iHealth > amount ? victim->m_iHealth - amount : 0;
    if (victim->Edict()) victim->Edict()->StateChanged();
    CBaseEntity *attacker = EntityRegistry::Instance().FromHandle(info.GetAttackerHandle());
    AnnouncePlayerHurt(victim, attacker, amount, hitgroup, weapon);
    // The hurt notice has gone out by now, so a fatal hit gives both notices, hurt first.
    if (victim->m_iHealth > 0) return false;
    CallSlot<EntityOp::Event_Killed>(victim, info);
    AnnouncePlayerDeath(victim, attacker, weapon, hitgroup == kHitGroupHead);
    return true;
}

ISimCombat &SimCombat() {
    static SimCombatService combat;
    return combat;
}

}  // namespace simhost
