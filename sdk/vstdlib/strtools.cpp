/*
 * Formats, copies, compares and searches C strings without relying on the caller to rule out null
 * strings. Writers take the full buffer size, terminator included, and do nothing when there is no
 * room. Q_snprintf goes through Q_vsnprintf, and Q_stristr tests each position with Q_strnicmp.
 */
#include "vstdlib/strtools.h"
#include <cctype>
#include <cstdio>
#include <cstring>

int Q_vsnprintf(char *pDest, int maxLen, const char *pFormat, va_list params) {
    if (!pDest || maxLen <= 0) return 0;
    int len = std::vsnprintf(pDest, (size_t)maxLen, pFormat, params);
    pDest[maxLen - 1] = 0;
    // vsnprintf reports the length the full text would need; callers get the stored length
    // instead, so 12 characters with maxLen 8 give 7.
    if (len < 0 || len >= maxLen) len = maxLen - 1;
    return len;
}

int Q_snprintf(char *pDest, int maxLen, const char *pFormat, ...) {
    va_list ap;
    va_start(ap, pFormat);
    int len = Q_vsnprintf(pDest, maxLen, pFormat, ap);
    va_end(ap);
    return len;
}

void Q_strncpy(char *pDest, const char *pSrc, int maxLen) {
    if (!pDest || maxLen <= 0) return;
    if (!pSrc) pSrc = "";
    std::strncpy(pDest, pSrc, (size_t)maxLen);
    // strncpy adds no terminator when the source fills the buffer.
    pDest[maxLen - 1] = 0;
}

int Q_strlen(const char *str) { return str ? (int)std::strlen(str) : 0; }

int Q_stricmp(const char *s1, const char *s2) {
    if (!s1) s1 = "";
    if (!s2) s2 = "";
    for (;; ++s1, ++s2) {
        // The cast matters for bytes above 127: tolower does not accept negative values other than
        // EOF.
        int c1 = std::tolower((unsigned char)*s1), c2 = std::tolower((unsigned char)*s2);
        if (c1 != c2) return c1 < c2 ? -1 : 1;
        if (!c1) return 0;
    }
}

int Q_strnicmp(const char *s1, const char *s2, int n) {
    if (!s1) s1 = "";
    if (!s2) s2 = "";
    for (int i = 0; i < n; ++i, ++s1, ++s2) {
        int c1 = std::tolower((unsigned char)*s1), c2 = std::tolower((unsigned char)*s2);
        if (c1 != c2) return c1 < c2 ? -1 : 1;
        if (!c1) return 0;
    }
    return 0;
}

int Q_strcmp(const char *s1, const char *s2) { return std::strcmp(s1 ? s1 : "", s2 ? s2 : ""); }

const char *Q_stristr(const char *haystack, const char *needle) {
    if (!haystack || !needle) return nullptr;
    size_t n = std::strlen(needle);
    for (const char *p = haystack; *p; ++p)
        if (Q_strnicmp(p, needle, (int)n) == 0) return p;
    // An empty needle matches at the start, and this covers the case where the haystack is empty
    // too and the loop never runs.
    return n == 0 ? haystack : nullptr;
}

void Q_FileBase(const char *in, char *out, int maxlen) {
    if (!out || maxlen <= 0) return;
    out[0] = 0;
    if (!in) return;
    int len = (int)std::strlen(in);
    // Trailing separators do not start an empty component.
    while (len > 0 && (in[len - 1] == '/' || in[len - 1] == '\\')) --len;
    int end = len - 1, start;
    for (start = end; start >= 0; --start)
        if (in[start] == '/' || in[start] == '\\') break;
    ++start;
    int dot = -1;
    for (int i = end; i >= start; --i)
        if (in[i] == '.') { dot = i; break; }
    // A dot that opens the name is kept, so ".cfg" stays whole. In "cfg/server.cfg" start is 4 and
    // dot is 10, so end becomes 9 and 6 characters are copied: "server".
    if (dot > start) end = dot - 1;
    int n = end - start + 1;
    if (n < 0) n = 0;
    if (n > maxlen - 1) n = maxlen - 1;
    std::memcpy(out, in + start, (size_t)n);
    out[n] = 0;
}
