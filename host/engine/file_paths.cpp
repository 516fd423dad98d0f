/*
 * Turns an outside name into a path under a base directory by walking its components, and reads
 * whole files as raw bytes. Both functions write their output argument only on success, so after
 * false the caller's string is unchanged.
 */
#include "file_paths.h"

#include <cstdio>

namespace simhost {

bool ResolveInside(const std::string &base, const std::string &relative, std::string *out) {
    if (relative.empty()) return false;
    if (relative[0] == '/' || relative[0] == '\\') return false;
    if (relative.find(':') != std::string::npos) return false;  // "C:..." and alternate streams
    std::string joined = base;
    if (!joined.empty() && joined.back() != '/' && joined.back() != '\\') joined += '/';
    // Empty and "." parts are dropped: base "g" with "a//./b" gives "g/a/b". At the last part end
    // equals the size, so start passes it and the loop stops.
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find_first_of("/\\", start);
        if (end == std::string::npos) end = relative.size();
        std::string part = relative.substr(start, end - start);
        if (part == "..") return false;
        if (!part.empty() && part != ".") {
            joined += part;
            if (end < relative.size()) joined += '/';
        }
        start = end + 1;
    }
    *out = joined;
    return true;
}

bool ReadWholeFile(const std::string &path, std::string *text) {
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string data;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0) data.append(chunk, n);
    // fread returns 0 at end of file and on an error alike; ferror tells them apart.
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (ok) *text = std::move(data);
    return ok;
}

}  // namespace simhost
