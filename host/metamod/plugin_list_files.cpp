/*
 * Finds out which plug-ins the loader files ask for, without loading them. ReadPluginListFiles
 * gathers and sorts the *.vdf files, reads each and passes its text to ParsePluginVdf, then does
 * the same for metaplugins.ini with ParseMetapluginsIni. The two parsers work on text alone and
 * never touch the disk. A bad file costs one line in the problems list and the rest are still
 * read.
 */
#include "plugin_list_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "keyvalues_reader.h"

namespace simhost {

namespace fs = std::filesystem;

namespace {

const char kListDir[] = "addons/metamod";

// A loader file is a few lines; anything this big is not one.
constexpr std::uintmax_t kMaxListFileBytes = 1 << 20;

bool ReadWholeFile(const fs::path &path, std::string *text, std::string *error) {
    // With an error code, file_size reports a missing or unreadable file here instead of throwing.
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        *error = "cannot read the file";
        return false;
    }
    if (size > kMaxListFileBytes) {
        *error = "file too large";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot open the file";
        return false;
    }
    std::ostringstream buffer;
    // An empty file copies nothing and leaves text empty, which is not a read error; the parsers
    // decide what it means.
    buffer << in.rdbuf();
    *text = buffer.str();
    return true;
}

bool HasVdfExtension(const fs::path &path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".vdf";
}

std::string Trim(const std::string &s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// True only when both strings end together: against "Metamod Plugin", the key "Metamod" fails
// inside the loop and "Metamod Plugins" at the final length test.
bool SameIgnoringCase(const std::string &a, const char *b) {
    size_t n = 0;
    for (; b[n]; ++n) {
        if (n >= a.size()) return false;
        if (std::tolower(static_cast<unsigned char>(a[n])) != std::tolower(static_cast<unsigned char>(b[n])))
            return false;
    }
    return n == a.size();
}

}  // namespace

bool ParsePluginVdf(const std::string &text, ListedPlugin *out, std::string *error) {
    std::vector<KeyValuesNode> entries;
    if (!ParseKeyValues(text, &entries, error)) return false;
    if (entries.empty()) {
        *error = "empty file";
        return false;
    }
    // Only the first top-level entry counts; further ones in the same file are ignored.
    const KeyValuesNode &root = entries.front();
    if (!root.isBlock || !SameIgnoringCase(root.key, "Metamod Plugin")) {
        *error = "expected a \"Metamod Plugin\" block";
        return false;
    }
    const KeyValuesNode *file = root.Find("file");
    if (!file || file->isBlock || Trim(file->value).empty()) {
        *error = "no \"file\" given";
        return false;
    }
    out->file = Trim(file->value);
    const KeyValuesNode *alias = root.Find("alias");
    // An alias that is missing or written as a block counts as none and does not make the file
    // unusable.
    out->alias = (alias && !alias->isBlock) ? Trim(alias->value) : std::string();
    return true;
}

std::vector<std::string> ParseMetapluginsIni(const std::string &text) {
    std::vector<std::string> paths;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Trimming also removes the carriage return that getline leaves on lines with Windows
        // endings.
        std::string entry = Trim(line);
        // Comment marks count only at the start of a line: "addons/x ; note" is kept whole as a
        // path.
        if (entry.empty() || entry[0] == ';' || entry.compare(0, 2, "//") == 0) continue;
        paths.push_back(entry);
    }
    return paths;
}

std::vector<ListedPlugin> ReadPluginListFiles(const std::string &gameDir, std::vector<std::string> *problems) {
    std::vector<ListedPlugin> listed;
    fs::path dir = fs::path(gameDir) / kListDir;
    std::error_code ec;
    // A server without the directory simply has nothing listed, so no problem is reported.
    if (!fs::is_directory(dir, ec)) return listed;

    std::vector<fs::path> vdfs;
    // Iteration does not throw: if a step fails, the loop ends and the files found so far are
    // still used.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so that a failure to examine one entry does not end the loop.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && HasVdfExtension(it->path())) vdfs.push_back(it->path());
    }
    // The file system gives entries in no fixed order; sorting makes the load order, and with it
    // the ids, repeatable.
    std::sort(vdfs.begin(), vdfs.end());

    for (const fs::path &path : vdfs) {
        std::string source = std::string(kListDir) + "/" + path.filename().string();
        std::string text, error;
        ListedPlugin entry;
        // Parsing runs only if reading worked, so error holds the reason of whichever step failed
        // first.
        if (!ReadWholeFile(path, &text, &error) || !ParsePluginVdf(text, &entry, &error)) {
            if (problems) problems->push_back(source + ": " + error);
            continue;
        }
        entry.source = source;
        listed.push_back(std::move(entry));
    }

    fs::path ini = dir / "metaplugins.ini";
    if (fs::is_regular_file(ini, ec)) {
        std::string source = std::string(kListDir) + "/metaplugins.ini";
        std::string text, error;
        if (!ReadWholeFile(ini, &text, &error)) {
            if (problems) problems->push_back(source + ": " + error);
        } else {
            // Each path becomes an entry of its own without an alias, after those from the *.vdf
            // files.
            for (std::string &file : ParseMetapluginsIni(text)) {
                ListedPlugin entry;
                entry.file = std::move(file);
                entry.source = source;
                listed.push_back(std::move(entry));
            }
        }
    }
    return listed;
}

}  // namespace simhost
