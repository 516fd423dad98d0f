#include "round_page.h"

namespace simhost {

extern const char kRoundPageTemplate[];  // round_page.html, written into a source at build time

namespace {
const char kDataMark[] = "/*ROUND_DATA*/";
}

std::string RoundPage(const std::string &roundJson) {
    std::string page = kRoundPageTemplate;
    size_t at = page.find(kDataMark);
    if (at == std::string::npos) return page;
    return page.replace(at, sizeof(kDataMark) - 1, roundJson);
}

}  // namespace simhost
