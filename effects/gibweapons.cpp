/*
 * Splits the vrax_gib_weapons text at commas into trimmed fragments, which the death handler then
 * looks for inside the killing weapon's name.
 */
#include "effects/gibweapons.h"

#include <cstring>

#include "admin/cvars.h"

CUtlVector<std::string> g_GibWeapons;

namespace {
const int kMaxFragment = 19;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

void ParseGibWeaponsList() {
    const char *text = vrax_gib_weapons.GetString();
    // The old list goes before the text is looked at, so an empty setting leaves an empty list.
    g_GibWeapons.Purge();
    if (!text || !text[0]) return;

    size_t len = std::strlen(text), pos = 0;
    while (pos < len) {
        std::string token;
        while (pos < len && text[pos] != ',' && (int)token.size() < kMaxFragment) token += text[pos++];
        if (!token.empty()) {
            // The range [first, last) closes in from both ends: " ak47 " gives first 1 and last 5,
            // so substr(1, 4) keeps "ak47".
            size_t first = 0, last = token.size();
            while (first < last && IsBlank(token[first])) ++first;
            while (last > first && IsBlank(token[last - 1])) --last;
            g_GibWeapons.AddToTail(token.substr(first, last - first));
        }
        ++pos;
    }
}
