/*
 * Prints one part of what a player's client shows, for the slot given on the command line. One
 * class serves three console commands: the view handed to the constructor picks the name and help
 * text, and Run later switches on the same value. A bad slot ends the run with a usage line before
 * the screen is looked up.
 */
#include "sim_client_commands.h"

#include "engine/client_list.h"
#include "engine/console.h"
#include "engine/console_output.h"
#include "number_args.h"
#include "sim_server.h"

namespace simhost {

namespace {
// Feeds both the registration and the usage line in Run, so the two agree. The return after the
// switch is reached just for a value outside the enum.
const char *NameOf(SimClientViewCommand::View view) {
    switch (view) {
    case SimClientViewCommand::View::Chat: return "sim_chat";
    case SimClientViewCommand::View::Menu: return "sim_menu";
    case SimClientViewCommand::View::Panels: return "sim_panels";
    }
    return "";
}
const char *HelpOf(SimClientViewCommand::View view) {
    switch (view) {
    case SimClientViewCommand::View::Chat: return "sim_chat SLOT: the chat lines the player's client shows";
    case SimClientViewCommand::View::Menu: return "sim_menu SLOT: the radio menu open on the player's screen";
    case SimClientViewCommand::View::Panels: return "sim_panels SLOT: the viewport panels sent to the player";
    }
    return "";
}
}  // namespace

// The base class is built before view_, so the texts are chosen from the parameter, not the
// member.
SimClientViewCommand::SimClientViewCommand(Console &console, SimServer &server, View view)
    : EngineCommand(console, NameOf(view), HelpOf(view)), server_(server), view_(view) {}

void SimClientViewCommand::Run(const CommandArgs &args) {
    ConsoleOutput &out = console_.Output();
    int slot = 0;
    if (!ParseIntArg(args.Argv(1), 1, ClientList::kMaxSlots, &slot)) {
        out.PrintLine(std::string("Usage: ") + NameOf(view_) + " SLOT");
        return;
    }
    const simclient::ClientScreen &screen = server_.Screens().Of(slot);
    std::string who = "slot " + std::to_string(slot);
    switch (view_) {
    case View::Chat:
        if (screen.Chat().empty()) out.PrintLine(who + ": no chat");
        for (const auto &line : screen.Chat())
            out.PrintLine(who + " chat" + (line.chat ? "" : " (console)") + ": " + line.text);
        break;
    case View::Menu: {
        const simclient::MenuView &menu = screen.Menu();
        if (!menu.open) {
            out.PrintLine(who + ": no menu");
            // Leaves the switch rather than the method, so the problems at the end are still
            // printed.
            break;
        }
        std::string keys;
        for (int k : menu.Keys()) keys += (keys.empty() ? "" : " ") + std::to_string(k);
        out.PrintLine(who + " menu, keys " + keys + ", " +
                      (menu.displayTime > 0 ? "closes after " + std::to_string(menu.displayTime) + " s"
                                            : std::string("no time-out")) + ":");
        // Prints the menu text line by line. For "a\nb\n" start goes 0, 2, 4 and the loop ends at
        // the size, so a final newline adds no blank line, while an empty line in the middle is
        // kept.
        size_t start = 0;
        while (start < menu.text.size()) {
            size_t end = menu.text.find('\n', start);
            if (end == std::string::npos) end = menu.text.size();
            out.PrintLine("  " + menu.text.substr(start, end - start));
            start = end + 1;
        }
        break;
    }
    case View::Panels:
        if (screen.Panels().empty()) out.PrintLine(who + ": no panels");
        for (const auto &panel : screen.Panels()) {
            out.PrintLine(who + " panel \"" + panel.name + "\" " + (panel.show ? "shown" : "hidden"));
            for (const auto &kv : panel.keys) out.PrintLine("  " + kv.first + " = \"" + kv.second + "\"");
        }
        break;
    }
    // Runs after each view, so decoding problems show up whichever command was used.
    for (const auto &problem : screen.Problems()) out.PrintLine(who + " could not decode " + problem);
}

}  // namespace simhost
