// The command line of simds:
//   simds -game cstrike|dod|hl2mp [-root DIR] [-maxplayers N] [-record FILE] [+map NAME] [+exec FILE] [+command args...]
// Every +command with the words after it (up to the next -option or +command) becomes one
// console line, run after start in the order given.
#pragma once
#include <string>
#include <vector>

namespace simhost {

struct SimdsArgs {
    std::string game;
    std::string root;  // empty: the current directory
    int maxPlayers = 32;
    std::string record;  // the picture of the round (sim_record FILE from the start); empty: none
    std::vector<std::string> commands;
};

// False with *error set when the line cannot be used.
bool ParseSimdsArgs(const std::vector<std::string> &argv, SimdsArgs *out, std::string *error);

}  // namespace simhost
