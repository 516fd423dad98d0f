// The byte-pattern search itself, over memory already known to be readable.
#pragma once
#include <cstddef>
#include <cstdint>

// The wildcard byte: matches anything.
#define SIG_WILDCARD 0x2A

// The scan reads a loaded image by design, across whatever lies between its objects (in a
// sanitized build, the guard bytes around globals too), so it is not instrumented.
#if defined(__SANITIZE_ADDRESS__)
#define SIG_NOT_INSTRUMENTED __attribute__((no_sanitize_address))
#else
#define SIG_NOT_INSTRUMENTED
#endif

// A 32-bit load from any address, without a call even in an unoptimised build.
typedef uint32_t __attribute__((may_alias, aligned(1))) sig_word_t;

// Only aligned offsets can match, so a word of the pattern that starts at a multiple of 4 always
// meets an aligned word of the image. The search tests that one word (or one byte, where the
// pattern has no word with two fixed bytes) per offset and compares the whole pattern only where
// it agrees: a compare and a branch per 4 bytes of image instead of a byte loop per offset.
struct SigKey {
    size_t iOffset;     // where the key starts in the pattern
    bool bWord;         // a word key (iOffset a multiple of 4), else one byte
    uint32_t iMask;     // word key: the fixed bytes; byte key: unused
    uint32_t iValue;    // the key's bytes, wildcards zeroed
    bool bAnything;     // the pattern is wildcards only
};

inline SigKey UTIL_SigKey(const char *pattern, size_t length) {
    SigKey key = {0, false, 0, 0, true};
    int bestFixed = 0;
    for (size_t at = 0; at + 4 <= length; at += 4) {
        unsigned char mask[4], value[4];
        int fixed = 0;
        for (int b = 0; b < 4; ++b) {
            unsigned char c = (unsigned char)pattern[at + b];
            bool wild = c == SIG_WILDCARD;
            mask[b] = wild ? 0 : 0xFF;
            value[b] = wild ? 0 : c;
            fixed += !wild;
        }
        if (fixed > bestFixed) {
            bestFixed = fixed;
            key.iOffset = at;
            key.bWord = true;
            key.iMask = *(const sig_word_t *)mask;
            key.iValue = *(const sig_word_t *)value;
        }
    }
    if (bestFixed >= 2) {
        key.bAnything = false;
        return key;
    }
    key.bWord = false;
    key.iMask = 0;
    for (size_t at = 0; at < length; ++at) {
        if ((unsigned char)pattern[at] != SIG_WILDCARD) {
            key.iOffset = at;
            key.iValue = (unsigned char)pattern[at];
            key.bAnything = false;
            break;
        }
    }
    return key;
}

SIG_NOT_INSTRUMENTED inline bool UTIL_SigMatches(const unsigned char *at, const char *pattern, size_t length) {
    for (size_t j = 0; j < length; ++j)
        if ((unsigned char)pattern[j] != SIG_WILDCARD && (unsigned char)pattern[j] != at[j]) return false;
    return true;
}

// The key test at one offset; `at` is the offset's address plus the key's offset in the pattern.
struct SigFullWord {
    uint32_t value;
    SIG_NOT_INSTRUMENTED bool operator()(const unsigned char *at) const { return *(const sig_word_t *)at == value; }
};
struct SigMaskedWord {
    uint32_t mask, value;
    SIG_NOT_INSTRUMENTED bool operator()(const unsigned char *at) const { return (*(const sig_word_t *)at & mask) == value; }
};
struct SigByte {
    unsigned char value;
    SIG_NOT_INSTRUMENTED bool operator()(const unsigned char *at) const { return *at == value; }
};

// Offsets first..last in steps of 4, from `region`; the key test runs over blocks of eight
// offsets, and only an offset whose key agrees is compared in full, in order, so the first
// aligned match is the one returned.
template <class Test>
SIG_NOT_INSTRUMENTED inline const unsigned char *UTIL_SigScanKeyed(const unsigned char *region, size_t first, size_t last,
                                                                   const char *pattern, size_t length, size_t keyOffset,
                                                                   Test test) {
    size_t offsets = ((last - first) >> 2) + 1;
    const unsigned char *at = region + first;
    for (size_t blocks = offsets >> 3; blocks != 0; --blocks, at += 32) {
        const unsigned char *k = at + keyOffset;
        if (!(test(k) || test(k + 4) || test(k + 8) || test(k + 12) || test(k + 16) || test(k + 20) ||
              test(k + 24) || test(k + 28)))
            continue;
        for (int j = 0; j < 32; j += 4)
            if (test(k + j) && UTIL_SigMatches(at + j, pattern, length)) return at + j;
    }
    for (size_t rest = offsets & 7; rest != 0; --rest, at += 4)
        if (test(at + keyOffset) && UTIL_SigMatches(at, pattern, length)) return at;
    return nullptr;
}

// First match of pattern at a 4-byte-aligned offset (counted from alignBase) inside
// [region, region + regionSize), or null. A pattern longer than the region finds nothing.
SIG_NOT_INSTRUMENTED inline const unsigned char *UTIL_ScanAligned(const unsigned char *alignBase, const unsigned char *region,
                                             size_t regionSize, const char *pattern, size_t length) {
    if (!region || !pattern || length == 0 || length > regionSize) return nullptr;
    size_t last = regionSize - length;
    size_t skew = (size_t)(region - alignBase) & 3u;
    size_t first = skew ? 4 - skew : 0;
    if (first > last) return nullptr;
    SigKey key = UTIL_SigKey(pattern, length);
    if (key.bAnything) return region + first;
    if (!key.bWord) {
        SigByte test = {(unsigned char)key.iValue};
        return UTIL_SigScanKeyed(region, first, last, pattern, length, key.iOffset, test);
    }
    if (key.iMask == 0xFFFFFFFFu) {
        SigFullWord test = {key.iValue};
        return UTIL_SigScanKeyed(region, first, last, pattern, length, key.iOffset, test);
    }
    SigMaskedWord test = {key.iMask, key.iValue};
    return UTIL_SigScanKeyed(region, first, last, pattern, length, key.iOffset, test);
}
