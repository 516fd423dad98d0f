// The `meta` server command: list, info, load, unload, pause, unpause. Its arguments are
// operator text and are only ever shown as text.
#pragma once
#include <string>
#include <vector>

namespace simhost {

class PluginManager;

// Runs one `meta` command (args[0] is "meta") and returns what it prints, line by line with
// newlines.
std::string RunMetaCommand(PluginManager &plugins, const std::vector<std::string> &args);

}  // namespace simhost
