// The end-to-end harness: a fresh temporary game root per test, laid out as an operator
// would (the game image under bin/, the plug-in under addons/crimzor/bin/, its Metamod loader
// file), and an in-process simulated server that loads both from that disk.
//
//   class LoadTest : public simtest::ServerFixture {};
//   TEST_F(LoadTest, Loads) {
//       layout.gameDirName = "CSTRIKE";          // optional: change the layout first
//       options.maxClients = 64;                  // and the server options
//       StartServer();
//       EXPECT_TRUE(simtest::HasLine(ConsoleLines(), "Successfully Loaded"));
//   }
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sim_server.h"

namespace simtest {

// A path as this build's file APIs want it: under wine a Unix path "/x" becomes "Z:/x".
std::string HostPath(const std::string &path);
// Build outputs: ${CRIMZOR_IMAGES_DIR}/<game>/<variant>/${CRIMZOR_IMAGE_NAME} and the plug-in.
std::string ImagePath(const std::string &game, const std::string &variant = "full");
std::string PluginPath();
const char *ImageFileName();   // server_i486.so or server.dll
const char *PluginFileName();  // crimzor_mm_i486.so or crimzor_mm.dll

struct GameLayout {
    std::string imageGame = "cstrike";  // whose image goes under bin/
    std::string variant = "full";       // which build of it
    std::string gameDirName;            // the game directory's name; empty: imageGame
    bool withImage = true;
    bool withPlugin = true;
    bool withLoaderFile = true;  // addons/metamod/crimzor.vdf
};

// A temporary root holding one game directory; removed, with everything in it, at the end.
class GameRoot {
public:
    explicit GameRoot(const GameLayout &layout);
    ~GameRoot();
    GameRoot(const GameRoot &) = delete;
    GameRoot &operator=(const GameRoot &) = delete;

    const std::string &Root() const { return root_; }
    const std::string &GameDir() const { return gameDir_; }  // full path, '/' separated
    // Files relative to the game directory.
    void WriteFile(const std::string &relative, const std::string &text) const;
    std::string ReadFile(const std::string &relative) const;
    bool FileExists(const std::string &relative) const;

private:
    std::string root_;
    std::string gameDir_;
};

// Line search over console or log lines. Each needle is a substring of a line.
::testing::AssertionResult HasLine(const std::vector<std::string> &lines, const std::string &needle);
// The needles appear in this order, each in a later line than the one before.
::testing::AssertionResult HasLinesInOrder(const std::vector<std::string> &lines,
                                           const std::vector<std::string> &needles);
int CountLines(const std::vector<std::string> &lines, const std::string &needle);

class ServerFixture : public ::testing::Test {
protected:
    GameLayout layout;
    simhost::SimServerOptions options;  // gameDir is filled in by StartServer

    // Lays out the root (unless LayOut() ran already) and starts the server.
    void StartServer();
    // Lays out the root now, to add files before the server starts.
    GameRoot &LayOut();
    GameRoot &Root() { return LayOut(); }
    simhost::SimServer &Server();

    void Run(const std::string &consoleText) { Server().Command(consoleText); }
    int AddPlayer(const std::string &name, const std::string &networkId = "") {
        return Server().AddPlayer(name, networkId);
    }
    int AddBot(const std::string &name) { return Server().AddBot(name); }
    void Advance(double seconds) { Server().AdvanceTime(seconds); }
    void Frames(int count) { Server().RunFrames(count); }
    std::vector<std::string> ConsoleLines() const;
    std::vector<std::string> LogLines() const;

    // Shuts the server down, then removes the root.
    void TearDown() override;

private:
    std::unique_ptr<GameRoot> root_;
    std::unique_ptr<simhost::SimServer> server_;
};

}  // namespace simtest
