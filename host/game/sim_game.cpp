// ISimGame: how the engine's sim_ commands and the tests drive and observe the game.
#include "client_command_log.h"
#include "client_roster.h"
#include "entity_classes.h"
#include "entity_registry.h"
#include "entityless_objects.h"
#include "game_identity.h"
#include "image_interfaces.h"
#include "round_rules.h"
#include "sim_interfaces.h"
#include "slot_call.h"
#include "trace_attack_log.h"
#include "user_messages.h"

namespace simhost {
namespace {

// Most calls turn an edict into its entity first and report false or null when there is none. The
// logs, the roster and the registry are shared with the rest of the game, so this class holds no
// state of its own.
class SimGameService final : public ISimGame {
public:
    int GameId() override { return kThisGame; }

    CBaseEntity *EntityOfEdict(edict_t *edict) override { return EntityRegistry::Instance().FromEdict(edict); }

    const char *EntityClassName(edict_t *edict) override {
        CBaseEntity *entity = EntityRegistry::Instance().FromEdict(edict);
        return entity ? entity->GetClassname() : nullptr;
    }

    int TraceAttackCount() override { return static_cast<int>(TraceAttackLog::Instance().Records().size()); }

    // Copies the record out, so the caller's copy outlives ClearTraceAttacks. With three records,
    // indexes 0 to 2 succeed; index 3, a negative one or a null out gives false and writes
    // nothing.
    bool GetTraceAttack(int index, SimTraceAttack *out) override {
        const auto &records = TraceAttackLog::Instance().Records();
        if (!out || index < 0 || index >= static_cast<int>(records.size())) return false;
        *out = records[index];
        return true;
    }

    void ClearTraceAttacks() override { TraceAttackLog::Instance().Clear(); }

    int ClientCommandCount() override { return static_cast<int>(ClientCommandLog::Instance().Records().size()); }

    // Follows the same index rules as GetTraceAttack, on the log that ClientCommand fills.
    bool GetClientCommand(int index, SimClientCommand *out) override {
        const auto &records = ClientCommandLog::Instance().Records();
        if (!out || index < 0 || index >= static_cast<int>(records.size())) return false;
        *out = records[index];
        return true;
    }

    void ClearClientCommands() override { ClientCommandLog::Instance().Clear(); }

    // The simhost:: prefix is needed: without it the name would find this method and call it again
    // without end. The round calls below need it for the same reason.
    void RenameUserMessage(int index, const char *name) override { simhost::RenameUserMessage(index, name); }

    // True says that the entity was found and the call made, not that any damage was done.
    bool TraceAttack(edict_t *victim, const CTakeDamageInfo &info, const Vector &dir, CGameTrace *trace) override {
        CBaseEntity *entity = EntityRegistry::Instance().FromEdict(victim);
        if (!entity) return false;
        CallSlot<EntityOp::TraceAttack>(entity, info, dir, trace);
        return true;
    }

    // Calls Event_Killed with the caller's damage info and, unlike simhost::Suicide, makes no
    // death announcement here. A dead player is refused, so one life is not ended twice.
    bool KillPlayer(edict_t *player, const CTakeDamageInfo &info) override {
        PlayerEntity *entity = PlayerOnEdict(player);
        if (!entity || !entity->IsAlive()) return false;
        CallSlot<EntityOp::Event_Killed>(entity, info);
        return true;
    }

    // Does not ask whether the player is dead, so a living one is spawned again too. The ragdoll
    // goes before the spawn.
    bool RespawnPlayer(edict_t *player) override {
        PlayerEntity *entity = PlayerOnEdict(player);
        if (!entity) return false;
        entity->RemoveRagdoll();
        CallSlot<EntityOp::Spawn>(entity);
        return true;
    }

    // Changes only the connection state; the entity stays on its edict.
    bool HoldPlayerDisconnected(edict_t *player) override {
        PlayerEntity *entity = PlayerOnEdict(player);
        if (!entity) return false;
        entity->SetConnection(PlayerConnection::Disconnected);
        return true;
    }

    int CreateEntitylessObject(int forceEdictIndex) override {
        return EntitylessObjects::Instance().Create(forceEdictIndex);
    }

    // Has to be set before the client is put in the server, because ClientPutInServer takes the
    // flag from the roster at that point.
    void SetSkipNextPlayerEntity(bool skip) override { ClientRoster::Instance().SetSkipPlayerEntity(skip); }

    void EndRound(int winner, int reason, const char *message) override { simhost::EndRound(winner, reason, message); }
    void RestartRound() override { simhost::RestartRound(); }
    // An edict without a player gives null, which the round rules answer with false.
    bool WorldDamage(edict_t *player, int damage) override { return simhost::WorldDamage(PlayerOnEdict(player), damage); }
    bool Suicide(edict_t *player) override { return simhost::Suicide(PlayerOnEdict(player)); }

    void FreeContainingEntity(edict_t *edict) override {
        if (CBaseEntity *entity = EntityRegistry::Instance().FromEdict(edict)) EntityRegistry::Instance().Remove(entity);
    }

    const char *EntitySlotName(int slot) override {
        // Relies on the EntityOp values running from 0 up to Count without gaps. The first
        // operation with a matching slot wins.
        for (int op = 0; op < static_cast<int>(EntityOp::Count); ++op)
            if (SlotOf(static_cast<EntityOp>(op)) == slot) return NameOf(static_cast<EntityOp>(op));
        return nullptr;
    }

    // The object is only compared by address, never dereferenced, so a pointer that matches no
    // live entity's handle just gives false. Either output may be null when it is not wanted.
    bool DescribePhysics(IPhysicsObject *object, float *mass, bool *asleep) override {
        if (!object) return false;
        for (CBaseEntity *entity : EntityRegistry::Instance().Live()) {
            EntityPhysicsObject *physics = entity->PhysicsObject();
            if (!physics || physics->Handle() != object) continue;
            if (mass) *mass = physics->GetMass();
            if (asleep) *asleep = physics->IsAsleep();
            return true;
        }
        return false;
    }
};

}  // namespace

ISimGame &SimGame() {
    static SimGameService game;
    return game;
}

}  // namespace simhost
