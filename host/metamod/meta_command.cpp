/*
 * Turns the words of one `meta` command into the text to print. RunMetaCommand picks a branch by
 * the lower-cased second word, checks the arguments that branch needs, and leaves the work to the
 * PluginManager; List and Info lay out the views it hands back. Nothing here prints or keeps
 * state: success, refusal and usage help alike go back to the caller as text ending in a newline.
 */
#include "meta_command.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "plugin_manager.h"
#include "plugin_text.h"

namespace simhost {

namespace {

const char kUsage[] =
    "Usage: meta <command> [arguments]\n"
    "  list           - the loaded plugins\n"
    "  info <id>      - everything about one plugin\n"
    "  load <file>    - load a plugin (path relative to the game directory, or absolute)\n"
    "  unload <id>    - unload a plugin\n"
    "  pause <id>     - pause a plugin\n"
    "  unpause <id>   - unpause a plugin\n";

// Each byte goes to tolower as an unsigned char, because a negative char would be undefined there.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A plug-in id as an operator types it: decimal digits only, above 0.
bool ParseId(const std::string &text, int *id) {
    // With at most nine digits, value cannot pass 999999999, so the loop cannot overflow even a
    // 32-bit long. The limit is on length, not size: "0000000012" is refused although it would
    // read as 12.
    if (text.empty() || text.size() > 9) return false;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Turns away "0" and "000", which pass the digit test.
    if (value <= 0 || value > INT_MAX) return false;
    *id = static_cast<int>(value);
    return true;
}

std::string Pad(const std::string &text, size_t width) {
    // Text as wide as the column or wider comes back whole. The test also keeps the unsigned
    // subtraction from wrapping.
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string List(PluginManager &plugins) {
    std::vector<Metamod::PluginView> views = plugins.Views();
    if (views.empty()) return "No plugins loaded.\n";

    // Headings and row cells pair up by position. widths gets one entry per heading and is indexed
    // by row cell, so a column added to one list must be added to the other.
    const std::vector<std::string> heads = {"Id", "Status", "Name", "Version", "Author", "Log tag"};
    std::vector<std::vector<std::string>> rows;
    for (const auto &view : views) {
        rows.push_back({std::to_string(view.id), view.status, view.name, view.version, view.author, view.logTag});
    }
    // A column is as wide as its longest cell, heading included: the names "Foo" and "LongName"
    // make the Name column 8 wide, "Foo" alone leaves it at 4.
    std::vector<size_t> widths;
    for (const std::string &head : heads) widths.push_back(head.size());
    for (const auto &row : rows) {
        for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    }
    auto line = [&](const std::vector<std::string> &cells) {
        std::string out = "  ";
        for (size_t i = 0; i < cells.size(); ++i) {
            // The last cell is not padded; if it is empty, the gap before it is trimmed off below.
            out += (i + 1 < cells.size()) ? Pad(cells[i], widths[i]) + "  " : cells[i];
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out + "\n";
    };
    std::string out = "Listing " + std::to_string(views.size()) + (views.size() == 1 ? " plugin:\n" : " plugins:\n");
    out += line(heads);
    for (const auto &row : rows) out += line(row);
    return out;
}

std::string Info(PluginManager &plugins, int id) {
    Metamod::PluginView view;
    if (!plugins.View(id, &view)) return "Plugin " + std::to_string(id) + " not found.\n";
    std::string out = "Plugin " + std::to_string(view.id) + " [" + view.status + "]: " + view.name + "\n";
    auto field = [&out](const char *label, const std::string &value) {
        // The longest labels, "Description:" and "API version:", have 12 characters, so a width of
        // 13 lines the values up and still leaves a space.
        out += std::string("  ") + Pad(label, 13) + value + "\n";
    };
    field("Version:", view.version);
    field("Author:", view.author);
    field("Description:", view.description);
    field("License:", view.license);
    field("URL:", view.url);
    field("Date:", view.date);
    field("Log tag:", view.logTag);
    field("API version:", std::to_string(view.apiVersion));
    if (!view.alias.empty()) field("Alias:", view.alias);
    field("File:", view.path);
    return out;
}

}  // namespace

std::string RunMetaCommand(PluginManager &plugins, const std::vector<std::string> &args) {
    if (args.size() < 2) return kUsage;
    std::string verb = Lower(args[1]);

    if (verb == "list") return List(plugins);

    if (verb == "load") {
        if (args.size() < 3 || args[2].empty()) return "Usage: meta load <file>\n";
        std::string error;
        int id = plugins.LoadOne(args[2], &error);
        if (id > 0) return "Plugin " + std::to_string(id) + " loaded.\n";
        return error + "\n";
    }

    // An unknown verb gets the full usage before any id is looked at, while a known verb without
    // an id gets its own one-line usage.
    bool idVerb = verb == "info" || verb == "unload" || verb == "pause" || verb == "unpause";
    if (!idVerb) return kUsage;
    if (args.size() < 3) return "Usage: meta " + verb + " <id>\n";
    int id = 0;
    if (!ParseId(args[2], &id)) return "Invalid plugin id.\n";
    if (verb == "info") return Info(plugins, id);

    std::string error;
    std::string which = "Plugin " + std::to_string(id);
    // The false means not forced: the plug-in may refuse, and its reason is then what the operator
    // reads.
    if (verb == "unload") return plugins.Unload(id, false, &error) ? which + " unloaded.\n" : error + "\n";
    if (verb == "pause") return plugins.Pause(id, &error) ? which + " paused.\n" : error + "\n";
    // Only "unpause" can reach this line, the other three id verbs having returned.
    return plugins.Unpause(id, &error) ? which + " unpaused.\n" : error + "\n";
}

}  // namespace simhost
