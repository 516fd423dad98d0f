/*
 * Registers console commands that move, hurt and shoot players, set off explosions and make the
 * game refuse entities. Each handler parses its arguments first and prints a usage line if they do
 * not fit, then fetches the game's ISimCombat and passes it the values, with slots turned into
 * edicts. What the game answers becomes a console line. The two explosion commands also tell the
 * round recorder about the blast.
 */
#include "sim_combat_commands.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/client_list.h"
#include "engine/console.h"
#include "engine/console_output.h"
#include "engine/engine_command.h"
#include "number_args.h"
#include "shared/sim_combat.h"
#include "sim_server.h"

namespace simhost {
namespace {

constexpr int kDefaultBulletDamage = 25;
// Bounds each coordinate in both directions, and doubles as the largest blast radius.
constexpr float kLargestCoordinate = 16384.0f;

// Accepts the text only when strtod consumes it to the end and the value is finite and no further
// than limit from zero. With a limit of 16384, "-16384" passes while "16384.5", "12abc" and "nan"
// fail. On failure *out is left untouched.
bool ParseFloatArg(const std::string &text, float limit, float *out) {
    if (text.empty()) return false;
    // strtod reports a range error through errno but does not reset it on success, so a leftover
    // value would make a good number fail.
    errno = 0;
    char *end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || !end || *end != 0 || !std::isfinite(value) || std::fabs(value) > limit) return false;
    *out = static_cast<float>(value);
    return true;
}

// Reads three arguments starting at index first. The vector is written once all three have parsed,
// so a failure never leaves it half filled.
bool ParsePoint(const CommandArgs &args, int first, Vector *out) {
    float v[3];
    for (int i = 0; i < 3; ++i)
        if (!ParseFloatArg(args.Argv(first + i), kLargestCoordinate, &v[i])) return false;
    out->Init(v[0], v[1], v[2]);
    return true;
}

// %g keeps six significant digits: 64 prints as "64" and 1234.5678 as "1234.57". The result is for
// reading, not for exact positions.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

std::string Point(const Vector &v) { return "(" + Number(v.x) + " " + Number(v.y) + " " + Number(v.z) + ")"; }

class CombatCommands {
public:
    CombatCommands(Console &console, SimServer &server) : console_(console), server_(server) {}

    void Add(CommandSet &commands) {
        Add(commands, "sim_move", "sim_move SLOT X Y Z: puts the player's feet at the point", &CombatCommands::Move);
        Add(commands, "sim_team", "sim_team SLOT TEAM: the player changes team", &CombatCommands::Team);
        Add(commands, "sim_health", "sim_health SLOT HEALTH: sets a living player's health", &CombatCommands::Health);
        Add(commands, "sim_shoot",
            "sim_shoot SHOOTER VICTIM [HITGROUP] [WEAPON] [DAMAGE]: one bullet (hit group 1 is the head)",
            &CombatCommands::Shoot);
        Add(commands, "sim_explode", "sim_explode X Y Z RADIUS DAMAGE WEAPON [THROWER]: a grenade or rocket bursts",
            &CombatCommands::Explode);
        Add(commands, "sim_bomb", "sim_bomb X Y Z RADIUS DAMAGE [PLANTER]: the planted bomb goes off",
            &CombatCommands::Bomb);
        Add(commands, "sim_refuse", "sim_refuse CLASSNAME COUNT: the game refuses the next COUNT entities of a class",
            &CombatCommands::Refuse);
    }

private:
    // Each command keeps its own copy of this small object (two references to things that
    // outlive the command set).
    void Add(CommandSet &commands, const char *name, const char *help, void (CombatCommands::*run)(const CommandArgs &)) {
        // The lambda has to own a copy, because the object that AddCombatCommands registers from
        // is a temporary and is gone before any command runs. The lambda is mutable since the
        // handlers are not const.
        CombatCommands self = *this;
        commands.Add<FunctionCommand>(console_, name, help, [self, run](const CommandArgs &a) mutable { (self.*run)(a); });
    }

    void Team(const CommandArgs &a) {
        int slot = 0, team = 0;
        if (!ParseIntArg(a.Argv(1), 1, ClientList::kMaxSlots, &slot) || !ParseIntArg(a.Argv(2), 0, 3, &team))
            return Print("Usage: sim_team SLOT TEAM (0-3)");
        ISimCombat *combat = Combat();
        if (combat && !combat->SetTeam(server_.EdictOfSlot(slot), team))
            Print("sim_team: no player in slot " + std::to_string(slot));
    }

    void Health(const CommandArgs &a) {
        int slot = 0, health = 0;
        if (!ParseIntArg(a.Argv(1), 1, ClientList::kMaxSlots, &slot) || !ParseIntArg(a.Argv(2), 1, 100000, &health))
            return Print("Usage: sim_health SLOT HEALTH (1-100000)");
        ISimCombat *combat = Combat();
        if (combat && !combat->SetHealth(server_.EdictOfSlot(slot), health))
            Print("sim_health: no living player in slot " + std::to_string(slot));
    }

    void Refuse(const CommandArgs &a) {
        int count = 0;
        if (a.Argc() < 3 || !ParseIntArg(a.Argv(2), 0, 100000, &count)) return Print("Usage: sim_refuse CLASSNAME COUNT");
        ISimCombat *combat = Combat();
        if (combat) combat->RefuseEntities(a.Argv(1), count);
    }
    void Print(const std::string &line) { console_.Output().PrintLine(line); }
    // Prints the reason itself when there is no combat interface, so handlers just test for null
    // and return without another message.
    ISimCombat *Combat() {
        if (!server_.Combat()) Print("sim: the game image offers no combat");
        return server_.Combat();
    }

    void Move(const CommandArgs &a) {
        int slot = 0;
        Vector point;
        if (!ParseIntArg(a.Argv(1), 1, ClientList::kMaxSlots, &slot) || !ParsePoint(a, 2, &point))
            return Print("Usage: sim_move SLOT X Y Z");
        ISimCombat *combat = Combat();
        if (combat && !combat->MovePlayer(server_.EdictOfSlot(slot), point))
            Print("sim_move: no player in slot " + std::to_string(slot));
    }

    void Shoot(const CommandArgs &a) {
        int shooter = 0, victim = 0, hitgroup = 2, damage = kDefaultBulletDamage;
        // The optional arguments are positional, so giving DAMAGE means giving HITGROUP and WEAPON
        // too. "sim_shoot 1 2 1" has an Argc of 4: hit group 1 is parsed, while the weapon stays
        // ak47 and the damage 25.
        if (!ParseIntArg(a.Argv(1), 1, ClientList::kMaxSlots, &shooter) ||
            !ParseIntArg(a.Argv(2), 1, ClientList::kMaxSlots, &victim) ||
            (a.Argc() > 3 && !ParseIntArg(a.Argv(3), 0, 10, &hitgroup)) ||
            (a.Argc() > 5 && !ParseIntArg(a.Argv(5), 1, 100000, &damage)))
            return Print("Usage: sim_shoot SHOOTER VICTIM [HITGROUP 0-10] [WEAPON] [DAMAGE]");
        std::string weapon = a.Argc() > 4 ? a.Argv(4) : "ak47";
        ISimCombat *combat = Combat();
        SimShot shot{};
        if (!combat) return;
        // A false return and a false shot.hit are different outcomes: the first means the two
        // slots did not qualify, the second that the bullet struck something else on its way. The
        // hit details are printed from shot, so the return value is tested first.
        if (!combat->Shoot(server_.EdictOfSlot(shooter), server_.EdictOfSlot(victim), hitgroup, weapon.c_str(),
                           static_cast<float>(damage), &shot))
            return Print("sim_shoot: both slots need a living player, and two different ones");
        if (!shot.hit)
            return Print("sim: the shot from " + std::to_string(shooter) + " struck entity " +
                         std::to_string(shot.hitEntity) + " at " + Point(shot.hitPosition) + " before reaching " +
                         std::to_string(victim));
        Print("sim: " + std::to_string(shooter) + " shot " + std::to_string(victim) + " with " + weapon +
              " in hit group " + std::to_string(hitgroup) + " at " + Point(shot.hitPosition) + ": health " +
              std::to_string(shot.healthLeft) + (shot.killed ? ", killed" : ""));
    }

    void Explode(const CommandArgs &a) {
        Vector point;
        float radius = 0, damage = 0;
        int thrower = 0;
        // ParseFloatArg lets negative numbers through, so radius and damage are tested for being
        // above zero here. The || chain stops at the first failure, so those tests see parsed
        // values.
        if (a.Argc() < 7 || !ParsePoint(a, 1, &point) || !ParseFloatArg(a.Argv(4), kLargestCoordinate, &radius) ||
            !ParseFloatArg(a.Argv(5), 100000.0f, &damage) || radius <= 0 || damage <= 0 ||
            (a.Argc() > 7 && !ParseIntArg(a.Argv(7), 1, ClientList::kMaxSlots, &thrower)))
            return Print("Usage: sim_explode X Y Z RADIUS DAMAGE WEAPON [THROWER]");
        ISimCombat *combat = Combat();
        if (!combat) return;
        server_.Recorder().NoteBlast(a.Argv(6), point, radius);
        // Slot numbers start at 1, so a thrower still at 0 means none was named and the game gets
        // a null edict.
        int hurt = combat->Explode(point, radius, damage, a.Argv(6), thrower ? server_.EdictOfSlot(thrower) : nullptr);
        Print("sim: " + std::string(a.Argv(6)) + " burst at " + Point(point) + ", " + std::to_string(hurt) + " hurt");
    }

    void Bomb(const CommandArgs &a) {
        Vector point;
        float radius = 0, damage = 0;
        int planter = 0;
        if (a.Argc() < 6 || !ParsePoint(a, 1, &point) || !ParseFloatArg(a.Argv(4), kLargestCoordinate, &radius) ||
            !ParseFloatArg(a.Argv(5), 100000.0f, &damage) || radius <= 0 || damage <= 0 ||
            (a.Argc() > 6 && !ParseIntArg(a.Argv(6), 1, ClientList::kMaxSlots, &planter)))
            return Print("Usage: sim_bomb X Y Z RADIUS DAMAGE [PLANTER]");
        ISimCombat *combat = Combat();
        if (!combat) return;
        int hurt = combat->DetonateBomb(point, radius, damage, planter ? server_.EdictOfSlot(planter) : nullptr);
        // A negative count signals that the game has no bomb; zero is an ordinary result, an
        // explosion that hurt nobody.
        if (hurt < 0) return Print("sim_bomb: this game has no bomb");
        // Noted after the check above, unlike in Explode, so that a game without a bomb leaves no
        // blast in the record.
        server_.Recorder().NoteBlast("bomb", point, radius);
        Print("sim: the bomb exploded at " + Point(point) + ", " + std::to_string(hurt) + " hurt");
    }

    Console &console_;
    SimServer &server_;
};

}  // namespace

// The CombatCommands object lives only for this call; what stays behind are the copies inside the
// commands. Console and server are held by reference and must outlive the command set.
void AddCombatCommands(CommandSet &commands, Console &console, SimServer &server) {
    CombatCommands(console, server).Add(commands);
}

}  // namespace simhost
