// simds: the simulated dedicated server as a program. Console commands come from standard
// input until quit or the end of input; each line is followed by one frame on the simulated
// clock, so a script runs the same way every time.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "sim_server.h"
#include "simds_args.h"

namespace {
constexpr int kFramesPerInputLine = 1;
}

int main(int argc, char **argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    simhost::SimdsArgs args;
    std::string error;
    if (!simhost::ParseSimdsArgs(words, &args, &error)) {
        std::fprintf(stderr, "simds: %s\n", error.c_str());
        std::fprintf(stderr,
                     "usage: simds -game cstrike|dod|hl2mp [-root DIR] [-maxplayers N] [-record FILE] [+map NAME] [+exec FILE] "
                     "[+command args]\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::path root = args.root.empty() ? std::filesystem::current_path(ec) : std::filesystem::path(args.root);
    std::filesystem::path gameDir = std::filesystem::absolute(root / args.game, ec).lexically_normal();

    simhost::SimServerOptions options;
    options.gameDir = gameDir.string();
    options.maxClients = args.maxPlayers;
    options.echoToStdout = true;
    simhost::SimServer server(options);
    if (!args.record.empty()) {
        server.Recorder().Start(args.record);
        std::printf("simds: recording the round into %s\n", args.record.c_str());
    }
    server.Start();
    for (const std::string &line : args.commands) {
        server.Command(line);
        if (server.QuitRequested()) break;
    }
    std::string line;
    while (!server.QuitRequested() && std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        server.Command(line);
        if (server.QuitRequested()) break;
        server.RunFrames(kFramesPerInputLine);
    }
    server.Shutdown();
    return 0;
}
