// The files that tell Metamod which plug-ins to load at server start: every *.vdf under
// <gamedir>/addons/metamod/ (a "Metamod Plugin" block with "file" and an optional "alias"),
// then addons/metamod/metaplugins.ini (one path per line) for older installations.
#pragma once
#include <string>
#include <vector>

namespace simhost {

struct ListedPlugin {
    std::string file;    // as written: relative to the game directory or absolute
    std::string alias;   // empty when none
    std::string source;  // the loader file that named it, relative to the game directory
};

// Reads the loader files in their order (*.vdf sorted by name, then metaplugins.ini). A file
// that cannot be read or makes no sense is skipped, with one line per fault in *problems.
std::vector<ListedPlugin> ReadPluginListFiles(const std::string &gameDir, std::vector<std::string> *problems);

// One loader file's text; false with *error when it is no usable "Metamod Plugin" block.
bool ParsePluginVdf(const std::string &text, ListedPlugin *out, std::string *error);

// metaplugins.ini text: the paths it names, in order.
std::vector<std::string> ParseMetapluginsIni(const std::string &text);

}  // namespace simhost
