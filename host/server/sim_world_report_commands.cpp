/*
 * Prints what the server has noted about effects, decals, entities and view changes as readable
 * console lines. AddWorldReportCommands binds each command name to one method of WorldReports,
 * which reads the server's lists when the command runs and changes none of them. The effect and
 * view reports remember how far they got, so the next call starts there; the other two print their
 * whole list each time.
 */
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

// %g keeps six significant digits and drops trailing zeros: 1.50 prints as 1.5, and 1234567 as
// 1.23457e+06. The longest result fits the buffer easily.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

std::string Point(const Vector &v) { return "(" + Number(v.x) + " " + Number(v.y) + " " + Number(v.z) + ")"; }

// Slots 1, 4 and 7 give "1 4 7". An empty list gives "none", so the sentence around it still
// reads.
std::string List(const std::vector<int> &items) {
    std::string text;
    for (int item : items) text += (text.empty() ? "" : " ") + std::to_string(item);
    return text.empty() ? "none" : text;
}

// 1 gives "1 effect"; 0 and 2 take the plural.
std::string Counted(size_t n, const char *one, const char *many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// A tick as a person reads it: the tick and the simulated time it began at.
std::string When(SimServer &server, int tick) {
    // With an interval of 0.015, tick 660 reads "tick 660 (9.90 s)". The interval is the current
    // one, not one stored with the record.
    char text[64];
    std::snprintf(text, sizeof(text), "tick %d (%.2f s)", tick, tick * server.Clock().Globals().interval_per_tick);
    return text;
}

class WorldReports {
public:
    WorldReports(Console &console, SimServer &server) : console_(console), server_(server) {}

    void Add(CommandSet &commands) {
        Add(commands, "sim_effects", "sim_effects [COUNT]: the temporary effects sent since the last report, with recipients and drops",
            &WorldReports::Effects);
        Add(commands, "sim_decals", "sim_decals: the game's decals of this round and the static decals",
            &WorldReports::Decals);
        Add(commands, "sim_entities", "sim_entities: every entity in use with class and position",
            &WorldReports::Entities);
        Add(commands, "sim_views", "sim_views: the view changes since the last report", &WorldReports::Views);
    }

private:
    // The public Add hands over a method pointer, so a new report needs one method and one more
    // call there.
    void Add(CommandSet &commands, const char *name, const char *help, void (WorldReports::*run)(const CommandArgs &)) {
        // Copied because the object that registers the commands is a temporary, gone before any
        // command runs; capturing this would leave a dangling pointer.
        WorldReports self = *this;
        // mutable lets the call change the counters inside the captured copy. Without it the copy
        // would be const and the call would not compile.
        commands.Add<FunctionCommand>(console_, name, help, [self, run](const CommandArgs &a) mutable { (self.*run)(a); });
    }
    void Print(const std::string &line) { console_.Output().PrintLine(line); }

    // What was sent since the last report, so each step of a script reports its own effects.
    void Effects(const CommandArgs &a) {
        // COUNT limits only the lines listed; the totals in the heading cover everything new.
        int count = 20;
        if (a.Argc() > 1 && !ParseIntArg(a.Argv(1), 1, 100000, &count)) return Print("Usage: sim_effects [COUNT]");
        const auto &effects = server_.Observer().Effects();
        if (effectsReported_ > effects.size()) effectsReported_ = 0;  // the observer was cleared
        size_t fresh = effects.size() - effectsReported_;
        size_t dropped = 0;
        for (size_t i = effectsReported_; i < effects.size(); ++i) dropped += effects[i].dropped.size();
        // With 50 effects, 10 of them reported and a count of 20, 40 are new and the list starts
        // at index 30. The comparison also guards the subtraction: 5 minus 20 would wrap around to
        // a huge unsigned index.
        size_t first = fresh > static_cast<size_t>(count) ? effects.size() - count : effectsReported_;
        Print(Counted(fresh, "effect", "effects") + " sent since the last report" +
              (first > effectsReported_ ? " (the last " + std::to_string(count) + " listed)" : std::string()) + ", " +
              Counted(dropped, "delivery", "deliveries") + " dropped past 32 per update");
        for (size_t i = first; i < effects.size(); ++i) {
            const SimObserver::Effect &e = effects[i];
            std::string line = "  " + When(server_, e.tick) + " " + e.name + " at " + Point(e.data.m_vOrigin) +
                               " normal " + Point(e.data.m_vNormal) + " scale " + Number(e.data.m_flScale) +
                               " flags " + std::to_string(e.data.m_fFlags) + " colour " +
                               std::to_string(e.data.m_nColor) + " to " + List(e.recipients);
            if (!e.dropped.empty()) line += ", dropped for " + List(e.dropped);
            Print(line);
        }
        // Moves past the effects that were not listed too, so the next report does not bring them
        // up.
        effectsReported_ = effects.size();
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
        // Null when the image is missing or does not offer this interface; the entities are then
        // listed without class names.
        ISimGame *game = server_.SimGame();
        Print(std::to_string(edicts.CountInUse()) + " edicts in use of " + std::to_string(MAX_EDICTS));
        for (int i = 0; i < edicts.HighestInUse(); ++i) {
            edict_t *e = edicts.InUse(i);
            if (!e) continue;
            const char *name = game ? game->EntityClassName(e) : nullptr;
            // An edict may have no collideable, and its line then leaves out the position.
            ICollideable *c = e->GetCollideable();
            Print("  " + std::to_string(i) + " " + (name ? name : "(no entity)") +
                  (c ? " at " + Point(c->GetCollisionOrigin()) : std::string()));
        }
    }

    // The view changes since the last report.
    void Views(const CommandArgs &) {
        const auto &changes = server_.Views().Changes();
        // A list shorter than the mark must have been emptied, so reporting starts over. It also
        // keeps the subtraction below from wrapping.
        if (viewsReported_ > changes.size()) viewsReported_ = 0;
        Print(Counted(changes.size() - viewsReported_, "view change", "view changes") + " since the last report");
        // The member itself is the loop counter, so it ends at the size of the list, ready for the
        // next report.
        for (; viewsReported_ < changes.size(); ++viewsReported_) {
            const auto &c = changes[viewsReported_];
            Print("  " + When(server_, c.tick) + ": client " + std::to_string(c.client) + " sees through entity " +
                  std::to_string(c.viewEntity));
        }
    }

    Console &console_;
    SimServer &server_;
    // Each command has its own copy of this object; only sim_effects and sim_views use these.
    size_t effectsReported_ = 0;
    size_t viewsReported_ = 0;
};

}  // namespace

void AddWorldReportCommands(CommandSet &commands, Console &console, SimServer &server) {
    // The temporary lives only for this statement, but the console and server it refers to must
    // outlive the commands.
    WorldReports(console, server).Add(commands);
}

}  // namespace simhost
