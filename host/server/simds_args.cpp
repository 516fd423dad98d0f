/*
 * Reads the words of the command line in one pass, turning options into fields and + words into
 * console lines, then checks the game name.
 */
#include "simds_args.h"

#include "number_args.h"

namespace simhost {

bool ParseSimdsArgs(const std::vector<std::string> &argv, SimdsArgs *out, std::string *error) {
    // Filled locally and copied out at the end, so a failure leaves *out untouched.
    SimdsArgs args;
    for (size_t i = 0; i < argv.size(); ++i) {
        const std::string &a = argv[i];
        // Takes the next word and moves i onto it, so the loop does not read it again as an
        // option.
        auto value = [&](std::string *v) {
            if (i + 1 >= argv.size()) {
                *error = a + " needs a value";
                return false;
            }
            *v = argv[++i];
            return true;
        };
        if (a == "-game") {
            if (!value(&args.game)) return false;
        } else if (a == "-record") {
            if (!value(&args.record)) return false;
        } else if (a == "-root") {
            if (!value(&args.root)) return false;
        } else if (a == "-maxplayers") {
            std::string n;
            if (!value(&n)) return false;
            if (!ParseIntArg(n, 1, 64, &args.maxPlayers)) {
                *error = "-maxplayers takes a number from 1 to 64";
                return false;
            }
        } else if (!a.empty() && a[0] == '+') {
            std::string line = a.substr(1);
            while (i + 1 < argv.size() && !argv[i + 1].empty() && argv[i + 1][0] != '+' && argv[i + 1][0] != '-') {
                const std::string &word = argv[++i];
                // The shell has already removed the quotes, so they are put back: a bare a;b would
                // be split into two commands.
                line += word.find_first_of(" \t;") == std::string::npos ? " " + word : " \"" + word + "\"";
            }
            args.commands.push_back(line);
        } else {
            *error = "unknown option " + a;
            return false;
        }
    }
    // The name starts empty, so leaving out -game fails here too.
    if (args.game != "cstrike" && args.game != "dod" && args.game != "hl2mp") {
        *error = "-game must be cstrike, dod or hl2mp";
        return false;
    }
    *out = args;
    return true;
}

}  // namespace simhost
