#include "sim_world_report_commands.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/console_output.h"
#include "engine/engine_command.h"
#include "number_args.h"
#include "shared/sim_interfaces.h"
#include "sim_server.h"

namespace simhost {
namespace {

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

std::string Point(const Vector &v) { return "(" + Number(v.x) + " " + Number(v.y) + " " + Number(v.z) + ")"; }

std::string List(const std::vector<int> &items) {
    std::string text;
    for (int item : items) text += (text.empty() ? "" : " ") + std::to_string(item);
    return text.empty() ? "none" : text;
}

// A tick as a person reads it: the tick and the simulated time it began at.
std::string When(SimServer &server, int tick) {
    char text[64];
    std::snprintf(text, sizeof(text), "tick %d (%.2f s)", tick, tick * server.Clock().Globals().interval_per_tick);
    return text;
}

class WorldReports {
public:
    WorldReports(Console &console, SimServer &server) : console_(console), server_(server) {}

    void Add(CommandSet &commands) {
        Add(commands, "sim_effects", "sim_effects [COUNT]: the last temporary effects with recipients and drops",
            &WorldReports::Effects);
        Add(commands, "sim_decals", "sim_decals: the game's decals of this round and the static decals",
            &WorldReports::Decals);
        Add(commands, "sim_entities", "sim_entities: every entity in use with class and position",
            &WorldReports::Entities);
        Add(commands, "sim_views", "sim_views: whose view is on which entity, since when", &WorldReports::Views);
    }

private:
    void Add(CommandSet &commands, const char *name, const char *help, void (WorldReports::*run)(const CommandArgs &)) {
        WorldReports self = *this;
        commands.Add<FunctionCommand>(console_, name, help, [self, run](const CommandArgs &a) mutable { (self.*run)(a); });
    }
    void Print(const std::string &line) { console_.Output().PrintLine(line); }

    void Effects(const CommandArgs &a) {
        int count = 20;
        if (a.Argc() > 1 && !ParseIntArg(a.Argv(1), 1, 100000, &count)) return Print("Usage: sim_effects [COUNT]");
        const auto &effects = server_.Observer().Effects();
        size_t first = effects.size() > static_cast<size_t>(count) ? effects.size() - count : 0;
        Print(std::to_string(effects.size()) + " effects sent, " +
              std::to_string(server_.Observer().Budget().DroppedTotal()) + " deliveries dropped past 32 per update");
        for (size_t i = first; i < effects.size(); ++i) {
            const SimObserver::Effect &e = effects[i];
            std::string line = "  " + When(server_, e.tick) + " " + e.name + " at " + Point(e.data.m_vOrigin) +
                               " normal " + Point(e.data.m_vNormal) + " scale " + Number(e.data.m_flScale) +
                               " flags " + std::to_string(e.data.m_fFlags) + " colour " +
                               std::to_string(e.data.m_nColor) + " to " + List(e.recipients);
            if (!e.dropped.empty()) line += ", dropped for " + List(e.dropped);
            Print(line);
        }
    }

    void Decals(const CommandArgs &) {
        const auto &game = server_.Observer().GameDecals();
        Print(std::to_string(game.size()) + " game decals this round");
        for (const auto &d : game)
            Print("  " + When(server_, d.tick) + " " + d.decal + " at " + Point(d.position) + " on entity " +
                  std::to_string(d.entityIndex));
        const auto &statics = server_.StaticDecals().All();
        Print(std::to_string(statics.size()) + " static decals");
        for (const auto &d : statics)
            Print("  " + When(server_, d.tick) + " decal " + std::to_string(d.decalIndex) + " at " +
                  Point(d.origin) + " on entity " + std::to_string(d.entityIndex) + " model " +
                  std::to_string(d.modelIndex));
    }

    void Entities(const CommandArgs &) {
        EdictTable &edicts = server_.Edicts();
        ISimGame *game = server_.SimGame();
        Print(std::to_string(edicts.CountInUse()) + " edicts in use of " + std::to_string(MAX_EDICTS));
        for (int i = 0; i < edicts.HighestInUse(); ++i) {
            edict_t *e = edicts.InUse(i);
            if (!e) continue;
            const char *name = game ? game->EntityClassName(e) : nullptr;
            ICollideable *c = e->GetCollideable();
            Print("  " + std::to_string(i) + " " + (name ? name : "(no entity)") +
                  (c ? " at " + Point(c->GetCollisionOrigin()) : std::string()));
        }
    }

    void Views(const CommandArgs &) {
        const auto &changes = server_.Views().Changes();
        Print(std::to_string(changes.size()) + " view changes");
        for (const auto &c : changes)
            Print("  " + When(server_, c.tick) + ": client " + std::to_string(c.client) + " sees through entity " +
                  std::to_string(c.viewEntity));
    }

    Console &console_;
    SimServer &server_;
};

}  // namespace

void AddWorldReportCommands(CommandSet &commands, Console &console, SimServer &server) {
    WorldReports(console, server).Add(commands);
}

}  // namespace simhost
