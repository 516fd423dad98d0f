/*
 * Turns a dotted version string into a web query by cutting it at the dots and naming the first
 * three non-empty pieces in order.
 */
#include "admin/vercheck.h"

#include <string>

#include "vstdlib/strtools.h"

void UTIL_VersionCheckAddress(const char *version, char *address, int addressLength) {
    std::string text = "http://" CRIMZOR_VERCHECK_HOST "/Crimzor/motd.php?";
    std::string rest = version ? version : "";
    int piece = 0;
    size_t start = 0;
    while (piece < 3 && start <= rest.size()) {
        size_t dot = rest.find('.', start);
        std::string part = rest.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Past the last piece, start becomes size + 1, which ends the loop even when fewer than
        // three pieces were found.
        start = dot == std::string::npos ? rest.size() + 1 : dot + 1;
        // A run of dots is one separator, as a tokenizer splitting at "." sees it.
        if (part.empty()) continue;
        // The index advances only here, so "1..2" still gives major=1&minor=2.
        switch (piece++) {
        case 0: text += "major=" + part; break;
        case 1: text += "&minor=" + part; break;
        case 2:
            text += "&revision=";
            if (part.size() >= 2 && part[1] == 'b')
                text += part.substr(0, 1) + "&beta=b";
            else
                text += part;
            break;
        }
    }
    Q_strncpy(address, text.c_str(), addressLength);
}
