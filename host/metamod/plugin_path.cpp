/*
 * Turns the name an operator or loader file gives for a plug-in into a path on disk, and a path
 * into a key for comparing files. ResolvePluginPath anchors relative names at the game directory
 * and settles the suffix; SamePathKey works on a path independently of that. Nothing here keeps
 * state, but both consult the file system, so answers can change as files come and go.
 */
#include "plugin_path.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace simhost {

namespace fs = std::filesystem;

const char *PluginFileSuffix() {
#if defined(_WIN32)
    return ".dll";
#else
    return "_i486.so";
#endif
}

namespace {

bool EndsWithSuffix(const std::string &name) {
    std::string suffix = PluginFileSuffix();
    if (name.size() < suffix.size()) return false;
    std::string tail = name.substr(name.size() - suffix.size());
#if defined(_WIN32)
    for (size_t i = 0; i < tail.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(tail[i])) != std::tolower(static_cast<unsigned char>(suffix[i])))
            return false;
    }
    return true;
#else
    return tail == suffix;
#endif
}

bool IsRegularFile(const std::string &path) {
    // With the error_code overload a missing or unreadable path gives false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

}  // namespace

bool IsAbsolutePath(const std::string &path) {
    if (path.empty()) return false;
    if (path[0] == '/') return true;
#if defined(_WIN32)
    if (path[0] == '\\') return true;
    if (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
        (path[2] == '\\' || path[2] == '/'))
        return true;
#endif
    return false;
}

std::string ResolvePluginPath(const std::string &gameDir, const std::string &name) {
    std::string full = name;
    if (!IsAbsolutePath(name)) {
        full = gameDir;
        if (!full.empty() && full.back() != '/' && full.back() != '\\') full += '/';
        full += name;
    }
    // On Linux, game directory "/srv/game" and name "addons/foo" give "/srv/game/addons/foo",
    // which becomes "/srv/game/addons/foo_i486.so" unless a file without the suffix exists.
    if (EndsWithSuffix(full) || IsRegularFile(full)) return full;
    return full + PluginFileSuffix();
}

std::string SamePathKey(const std::string &path) {
    std::error_code ec;
    // Symbolic links are resolved as far as the path exists and the rest is normalized by text, so
    // a missing file still gets a key.
    fs::path canonical = fs::weakly_canonical(fs::path(path), ec);
    std::string key = ec ? fs::path(path).lexically_normal().string() : canonical.string();
#if defined(_WIN32)
    for (char &c : key) {
        c = (c == '/') ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
#endif
    return key;
}

}  // namespace simhost
