// A running map with the plug-in loaded and players on it, and what their game clients show:
// the fixture of the messaging, settings, menu and player-command tests.
#pragma once
#include <string>
#include <vector>

#include "crimzor_fixture.h"
#include "host/shared/sim_interfaces.h"
#include "tier1/convar.h"

namespace crimzor_test {

class AdminFixture : public simtest::ServerFixture {
protected:
    void SetUp() override { options.map = "de_dust"; }

    // Starts the server with these players (names; network ids STEAM_0:1:<slot>) and answers
    // their slots.
    std::vector<int> StartWith(const std::vector<std::string> &names) {
        StartServer();
        std::vector<int> slots;
        for (const std::string &name : names) slots.push_back(AddPlayer(name, "STEAM_0:1:" + std::to_string(slots.size() + 1)));
        return slots;
    }

    const simclient::ClientScreen &Screen(int slot) { return Server().Screens().Of(slot); }
    std::vector<std::string> ChatOf(int slot) {
        std::vector<std::string> lines;
        for (const auto &line : Screen(slot).Chat()) lines.push_back(line.text);
        return lines;
    }
    std::string MenuOf(int slot) { return Screen(slot).Menu().open ? Screen(slot).Menu().text : ""; }
    // The user messages of one name a slot received, oldest first.
    std::vector<std::vector<unsigned char>> MessagesTo(int slot, const std::string &name) {
        std::vector<std::vector<unsigned char>> bytes;
        for (const auto &m : Server().Messages().SentTo(slot))
            if (m.name == name) bytes.push_back(m.bytes);
        return bytes;
    }
    // The log lines a console command added.
    std::vector<std::string> LogOf(const std::string &command) {
        size_t before = LogLines().size();
        Run(command);
        std::vector<std::string> all = LogLines();
        return std::vector<std::string>(all.begin() + (long)before, all.end());
    }
    void Press(int slot, const std::string &key) { Server().ClientCommand(slot, "menuselect " + key); }
    // The client commands the game's own handler received.
    std::vector<SimClientCommand> GameSaw() {
        std::vector<SimClientCommand> seen;
        ISimGame *game = Server().SimGame();
        for (int i = 0; game && i < game->ClientCommandCount(); ++i) {
            SimClientCommand c{};
            if (game->GetClientCommand(i, &c)) seen.push_back(c);
        }
        return seen;
    }
    int IntVar(const std::string &name) {
        const ConVar *var = Server().Registry().FindVar(name.c_str());
        return var ? var->GetInt() : -12345;
    }
    std::string Var(const std::string &name) {
        const ConVar *var = Server().Registry().FindVar(name.c_str());
        return var ? var->GetString() : "<missing>";
    }
};

// Bytes of a string field with its terminator.
inline std::vector<unsigned char> Str(const std::string &text) {
    std::vector<unsigned char> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}
inline std::vector<unsigned char> Cat(std::initializer_list<std::vector<unsigned char>> parts) {
    std::vector<unsigned char> all;
    for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace crimzor_test
