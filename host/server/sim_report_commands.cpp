/*
 * Prints the server's hooks, game-event registrations and fired events as console lines, a count
 * first and then one line per entry. The first two list everything on each run, while the event
 * report remembers how far it got and continues from there.
 */
#include "sim_report_commands.h"

#include <cstdio>

#include "engine/console.h"
#include "engine/console_output.h"
#include "sim_server.h"

namespace simhost {

namespace {
std::string Address(const void *p) {
    char text[32];
    std::snprintf(text, sizeof(text), "%p", p);
    return text;
}
}  // namespace

void SimHooksCommand::Run(const CommandArgs &) {
    auto hooks = server_.ListHooks();
    ConsoleOutput &out = console_.Output();
    out.PrintLine(std::to_string(hooks.size()) + " hooks in place");
    for (const HookInfo &h : hooks)
        out.PrintLine("  plugin " + std::to_string(h.owner) + ": " + h.method + " on " + Address(h.instance) + " (" +
                      (h.post ? "post" : "pre") + ", slot " + std::to_string(h.vtableIndex) + ")");
}

void SimListenersCommand::Run(const CommandArgs &) {
    const auto &regs = server_.Events().Registrations();
    ConsoleOutput &out = console_.Output();
    out.PrintLine(std::to_string(regs.size()) + " game-event registrations");
    for (const auto &r : regs)
        out.PrintLine("  " + Address(r.listener) + ": " + r.event + (r.serverSide ? " (server side)" : " (client side)"));
}

void SimEventsCommand::Run(const CommandArgs &) {
    const auto &fired = server_.Events().Fired();
    ConsoleOutput &out = console_.Output();
    // A list shorter than the mark has been started anew, so reporting begins at its front.
    // Without this the unsigned subtraction below would wrap to a huge count.
    if (reported_ > fired.size()) reported_ = 0;
    out.PrintLine(std::to_string(fired.size() - reported_) + " game events");
    // The member itself is the loop index, so the mark ends at the list's size. With 5 events
    // fired and 3 reported, the header says 2, entries 3 and 4 are printed, and the mark becomes
    // 5.
    for (; reported_ < fired.size(); ++reported_) {
        const auto &e = fired[reported_];
        char stamp[32];
        std::snprintf(stamp, sizeof(stamp), "%8.2f", e.time);
        std::string line = std::string("  ") + stamp + " " + e.name;
        for (const auto &field : e.fields) line += " " + field.first + "=\"" + field.second + "\"";
        line += " (" + std::to_string(e.listenersReached) + (e.listenersReached == 1 ? " listener)" : " listeners)");
        out.PrintLine(line);
    }
}

}  // namespace simhost
