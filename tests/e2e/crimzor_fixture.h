// Shared helpers for tests of the real plug-in: its hooks as the hook core lists them, and the
// console line that reports a failed load.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "sim_testkit.h"

namespace crimzor_test {

inline std::vector<simhost::HookInfo> HooksOf(const std::vector<simhost::HookInfo> &all, int owner) {
    std::vector<simhost::HookInfo> mine;
    for (const auto &h : all)
        if (h.owner == owner) mine.push_back(h);
    return mine;
}

// Metamod's own hooks (id 0: DLLInit, LevelInit, ClientCommand, ...) are always in place; a
// plug-in's are the rest.
inline std::vector<simhost::HookInfo> PluginHooks(const std::vector<simhost::HookInfo> &all) {
    std::vector<simhost::HookInfo> theirs;
    for (const auto &h : all)
        if (h.owner != 0) theirs.push_back(h);
    return theirs;
}

inline int CountHooks(const std::vector<simhost::HookInfo> &hooks, const std::string &methodPart) {
    return (int)std::count_if(hooks.begin(), hooks.end(), [&](const simhost::HookInfo &h) {
        return h.method.find(methodPart) != std::string::npos;
    });
}

inline const simhost::HookInfo *FindHook(const std::vector<simhost::HookInfo> &hooks, const std::string &method) {
    for (const auto &h : hooks)
        if (h.method.find(method) != std::string::npos) return &h;
    return nullptr;
}

// The plug-in as an operator types it at the console.
inline const char *MetaLoadCommand() { return "meta load addons/crimzor/bin/crimzor_mm"; }

// The id the plug-in got, or 0 when it is not loaded.
inline int CrimzorId(simhost::SimServer &server) {
    if (!server.MetamodHost()) return 0;
    for (const auto &p : server.MetamodHost()->Plugins())
        if (p.name == "Crimzor") return p.id;
    return 0;
}

}  // namespace crimzor_test
