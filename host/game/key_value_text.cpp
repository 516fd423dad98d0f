/*
 * Turns key-value text into numbers and compares key names. Each parser works on local values and
 * writes to the caller's output only when the whole text is good, so a failed parse leaves it
 * unchanged.
 */
#include "key_value_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace simhost {
namespace {

// strtof skips leading blanks, which lets repeated calls walk through "1 2 3". The cursor moves
// only on success.
bool ReadFloat(const char *&cursor, float *out) {
    char *end = nullptr;
    errno = 0;
    float value = std::strtof(cursor, &end);
    // errno is cleared above because strtof sets it but never resets it. The isfinite test turns
    // away "inf" and "nan", which strtof accepts.
    if (end == cursor || errno == ERANGE || !std::isfinite(value)) return false;
    cursor = end;
    *out = value;
    return true;
}

bool OnlyBlanksLeft(const char *cursor) {
    while (*cursor == ' ' || *cursor == '\t') ++cursor;
    return *cursor == 0;
}

}  // namespace

bool KeyNamesEqual(const char *a, const char *b) {
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b) {
        char ca = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
        char cb = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b - 'A' + 'a') : *b;
        if (ca != cb) return false;
    }
    // True only if both names ended together: "origin" and "origins" differ here.
    return *a == *b;
}

bool ParseVectorText(const char *text, float out[3]) {
    if (!text) return false;
    float values[3];
    const char *cursor = text;
    for (float &value : values)
        if (!ReadFloat(cursor, &value)) return false;
    // A fourth number or any other trailing text fails: "1 2 3 4" is refused.
    if (!OnlyBlanksLeft(cursor)) return false;
    for (int i = 0; i < 3; ++i) out[i] = values[i];
    return true;
}

bool ParseFloatText(const char *text, float *out) {
    if (!text) return false;
    const char *cursor = text;
    float value;
    if (!ReadFloat(cursor, &value) || !OnlyBlanksLeft(cursor)) return false;
    *out = value;
    return true;
}

bool ParseIntText(const char *text, int *out) {
    if (!text) return false;
    char *end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    // The explicit bounds matter where long is 64 bits wide and 3000000000 parses without ERANGE.
    // "12.5" fails because strtol stops at the dot.
    if (end == text || errno == ERANGE || value < -2147483647L - 1 || value > 2147483647L || !OnlyBlanksLeft(end))
        return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace simhost
