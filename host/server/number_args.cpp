/*
 * Converts a whole string to one number and writes *out only when the conversion and the range
 * check succeed.
 */
#include "number_args.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace simhost {

bool ParseIntArg(const std::string &text, int min, int max, int *out) {
    if (text.empty()) return false;
    errno = 0;
    char *end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // *end must be the terminator, so "12x" fails; errno reports a value too large for long.
    if (errno || !end || *end || v < min || v > max) return false;
    *out = (int)v;
    return true;
}

bool ParseSecondsArg(const std::string &text, double max, double *out) {
    if (text.empty()) return false;
    errno = 0;
    char *end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // NaN would slip through both range comparisons, so isfinite has to reject it.
    if (errno || !end || *end || !std::isfinite(v) || v < 0 || v > max) return false;
    *out = v;
    return true;
}

}  // namespace simhost
