/*
 * Builds a throwaway game directory on disk, runs a simulated server from it and searches the
 * lines that server reports. The fixture's layout decides what GameRoot copies in, and StartServer
 * hands the resulting path to SimServer. Changes to the layout count only before the first LayOut
 * call, and changes to the options only before StartServer. Both objects belong to the fixture and
 * last until TearDown.
 */
#include "sim_testkit.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#if defined(_WIN32)
#include <process.h>
#define SIMTEST_PID() _getpid()
#else
#include <unistd.h>
#define SIMTEST_PID() getpid()
#endif

namespace fs = std::filesystem;

namespace simtest {

std::string HostPath(const std::string &path) {
#if defined(_WIN32)
    // Relative paths and paths that already have a drive letter pass unchanged, so applying this
    // twice does no harm.
    if (!path.empty() && path[0] == '/') return "Z:" + path;
#endif
    return path;
}

const char *ImageFileName() { return CRIMZOR_IMAGE_NAME; }
const char *PluginFileName() { return CRIMZOR_PLUGIN_NAME; }

// Only joins the parts; nothing checks that the file exists. A wrong game or variant shows up
// later, when Copy fails.
std::string ImagePath(const std::string &game, const std::string &variant) {
    return HostPath(std::string(CRIMZOR_IMAGES_DIR) + "/" + game + "/" + variant + "/" + CRIMZOR_IMAGE_NAME);
}

std::string PluginPath() { return HostPath(std::string(CRIMZOR_PLUGIN_DIR) + "/" + CRIMZOR_PLUGIN_NAME); }

namespace {

// Each part of the name rules out one kind of clash: the process id separates test programs
// running side by side, the clock a later process that reuses the id, and the counter two calls
// within the same clock tick.
std::string FreshRoot() {
    static std::atomic<int> counter{0};
    // This clock has no fixed starting point, so the stamp serves uniqueness and is no date. The
    // remainder below keeps it to ten digits at most: 2500000021 becomes 500000007.
    long long stamp = (long long)std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path p = fs::temp_directory_path() / ("crimzor-e2e-" + std::to_string((long long)SIMTEST_PID()) + "-" +
                                              std::to_string(stamp % 1000000007LL) + "-" + std::to_string(counter++));
    fs::create_directories(p);
    return p.generic_string();
}

void Copy(const std::string &from, const fs::path &to) {
    fs::create_directories(to.parent_path());
    // With an error code the copy does not throw. The failure is recorded as non-fatal, so the
    // GameRoot constructor runs on and the test still fails with both paths in its message.
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) ADD_FAILURE() << "could not copy " << from << " to " << to.generic_string() << ": " << ec.message();
}

}  // namespace

GameRoot::GameRoot(const GameLayout &layout) {
    root_ = FreshRoot();
    // The directory name and the image's source are separate: with gameDirName "CSTRIKE" and
    // imageGame "cstrike", the image from cstrike lands in CSTRIKE/bin.
    std::string dirName = layout.gameDirName.empty() ? layout.imageGame : layout.gameDirName;
    fs::path game = fs::path(root_) / dirName;
    gameDir_ = game.generic_string();
    fs::create_directories(game / "cfg");
    if (layout.withImage) Copy(ImagePath(layout.imageGame, layout.variant), game / "bin" / CRIMZOR_IMAGE_NAME);
    if (layout.withPlugin) Copy(PluginPath(), game / "addons" / "crimzor" / "bin" / CRIMZOR_PLUGIN_NAME);
    // Does not depend on withPlugin, so a test can have a loader file that names an absent
    // library. WriteFile resolves against gameDir_, which must be set by now.
    if (layout.withLoaderFile)
        WriteFile("addons/metamod/crimzor.vdf",
                  "\"Metamod Plugin\"\n{\n\t\"alias\"\t\"crimzor\"\n\t\"file\"\t\"addons/crimzor/bin/crimzor_mm\"\n}\n");
}

GameRoot::~GameRoot() {
    // A destructor must not throw, so a failed removal is ignored and the directory stays behind.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void GameRoot::WriteFile(const std::string &relative, const std::string &text) const {
    fs::path p = fs::path(gameDir_) / relative;
    fs::create_directories(p.parent_path());
    // Binary mode keeps "\n" from becoming "\r\n" on Windows, so ReadFile returns the same bytes.
    // An existing file is replaced.
    std::ofstream out(p, std::ios::binary);
    out << text;
}

std::string GameRoot::ReadFile(const std::string &relative) const {
    // A missing file reads as an empty string, just as an empty file does; FileExists tells them
    // apart.
    std::ifstream in(fs::path(gameDir_) / relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool GameRoot::FileExists(const std::string &relative) const {
    std::error_code ec;
    return fs::exists(fs::path(gameDir_) / relative, ec);
}

namespace {
std::string Dump(const std::vector<std::string> &lines) {
    std::string out = "\n--- " + std::to_string(lines.size()) + " lines ---\n";
    for (const auto &l : lines) out += l + "\n";
    return out + "---";
}
}  // namespace

::testing::AssertionResult HasLine(const std::vector<std::string> &lines, const std::string &needle) {
    for (const auto &l : lines)
        if (l.find(needle) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no line contains \"" << needle << "\"" << Dump(lines);
}

::testing::AssertionResult HasLinesInOrder(const std::vector<std::string> &lines,
                                           const std::vector<std::string> &needles) {
    // Moves forward only. With lines "a b" and "c", the needles "a", "b" fail: "a" uses up the
    // first line and "b" is sought from the second. An empty needle list succeeds.
    size_t at = 0;
    for (const auto &needle : needles) {
        while (at < lines.size() && lines[at].find(needle) == std::string::npos) ++at;
        if (at == lines.size())
            return ::testing::AssertionFailure() << "\"" << needle << "\" not found in order" << Dump(lines);
        ++at;
    }
    return ::testing::AssertionSuccess();
}

int CountLines(const std::vector<std::string> &lines, const std::string &needle) {
    int n = 0;
    // Counts a line once, however often the needle occurs in it.
    for (const auto &l : lines) n += l.find(needle) != std::string::npos ? 1 : 0;
    return n;
}

GameRoot &ServerFixture::LayOut() {
    if (!root_) root_ = std::make_unique<GameRoot>(layout);
    return *root_;
}

void ServerFixture::StartServer() {
    // The assertion returns from this function only: the running server is kept, and the calling
    // test goes on, marked as failed.
    ASSERT_FALSE(server_) << "the server runs already";
    options.gameDir = LayOut().GameDir();
    server_ = std::make_unique<simhost::SimServer>(options);
    server_->Start();
}

simhost::SimServer &ServerFixture::Server() {
    if (!server_) {
        // A function that returns a reference cannot use a fatal assertion, so the mistake is
        // recorded and the server started to have something to return.
        ADD_FAILURE() << "StartServer() first";
        StartServer();
    }
    return *server_;
}

std::vector<std::string> ServerFixture::ConsoleLines() const {
    // Unlike Server(), this does not start anything; before StartServer the list is just empty.
    return server_ ? server_->ConsoleLines() : std::vector<std::string>();
}

std::vector<std::string> ServerFixture::LogLines() const {
    return server_ ? server_->LogLines() : std::vector<std::string>();
}

void ServerFixture::TearDown() {
    // The libraries close before their files go (Windows keeps a loaded file locked).
    server_.reset();
    root_.reset();
}

}  // namespace simtest
