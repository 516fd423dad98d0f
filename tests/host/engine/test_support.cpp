/*
 * Gives the engine tests a scratch directory on the real disk and a fake game that notes what the
 * engine asks of it. A directory lives as long as its TempDir object, and its helpers take paths
 * relative to it. The fake game appends a line to calls for level and client callbacks, so a test
 * can check both their arguments and their order. Its answers come from fields a test can set
 * beforehand.
 */
#include "test_support.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "vstdlib/strtools.h"

namespace fs = std::filesystem;

namespace enginetest {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The counter keeps directories apart within one process, even when two share a clock reading.
    // The time stamp does so between processes, whose counters all start at 0.
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path p = fs::temp_directory_path() /
                 ("crimzor-engine-" + std::to_string((long long)stamp) + "-" + std::to_string(counter++));
    fs::create_directories(p);
    path_ = p.generic_string();
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form does not throw on a file system error, which would end the program if it
    // left a destructor.
    fs::remove_all(path_, ec);
}

void TempDir::Write(const std::string &relative, const std::string &text) const {
    fs::path p = fs::path(path_) / relative;
    fs::create_directories(p.parent_path());
    // Binary mode keeps line ends as given on Windows, and the temporary stream closes the file at
    // the end of the statement.
    std::ofstream(p, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so use FileExists where missing and empty
// must be told apart.
std::string TempDir::Read(const std::string &relative) const {
    std::ifstream in(fs::path(path_) / relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool AnyLineContains(const std::vector<std::string> &lines, const std::string &needle) {
    for (const auto &l : lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

bool FakeGame::LevelInit(const char *map, const char *, const char *old, const char *, bool, bool) {
    calls.push_back(std::string("LevelInit ") + (map ? map : "") + " from " + (old ? old : "(none)"));
    return true;
}

void FakeGame::ServerActivate(edict_t *, int, int clientMax) {
    calls.push_back("ServerActivate " + std::to_string(clientMax));
}

// The message number is the position in userMessages. Returning false past the end lets a caller
// count upwards until the list runs out.
bool FakeGame::GetUserMessageInfo(int msg_type, char *name, int maxnamelength, int &size) {
    if (msg_type < 0 || msg_type >= (int)userMessages.size()) return false;
    Q_strncpy(name, userMessages[msg_type].first.c_str(), maxnamelength);
    size = userMessages[msg_type].second;
    return true;
}

// The attempt is recorded even when it is refused, and the reject text is written only then.
bool FakeGame::ClientConnect(edict_t *, const char *name, const char *, char *reject, int maxrejectlen) {
    calls.push_back(std::string("ClientConnect ") + name);
    if (refuseConnect) Q_strncpy(reject, "banned", maxrejectlen);
    return !refuseConnect;
}

void FakeGame::ClientPutInServer(edict_t *, const char *name) {
    calls.push_back(std::string("ClientPutInServer ") + (name ? name : ""));
}

void FakeGame::ClientCommand(edict_t *) {
    std::string line = "ClientCommand";
    if (console_) line += std::string(" ") + console_->CurrentArgs().Argv(0) + " [" + console_->CurrentArgs().Args() + "]";
    calls.push_back(line);
}

}  // namespace enginetest
