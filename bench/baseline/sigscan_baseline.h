// The pattern scan as it was before the keyed search: every aligned offset compared byte by byte.
// Kept only as the benchmark's baseline.
#pragma once
#include "bridge/sigscan.h"

// First match of pattern at a 4-byte-aligned offset (counted from alignBase) inside
// [region, region + regionSize), or null. A pattern longer than the region finds nothing.
SIG_NOT_INSTRUMENTED inline const unsigned char *UTIL_ScanAlignedBaseline(const unsigned char *alignBase, const unsigned char *region,
                                             size_t regionSize, const char *pattern, size_t length) {
    if (!region || !pattern || length == 0 || length > regionSize) return nullptr;
    size_t last = regionSize - length;
    size_t skew = (size_t)(region - alignBase) & 3u;
    for (size_t i = skew ? 4 - skew : 0; i <= last; i += 4) {
        const unsigned char *at = region + i;
        size_t j = 0;
        while (j < length && ((unsigned char)pattern[j] == SIG_WILDCARD || (unsigned char)pattern[j] == at[j])) ++j;
        if (j == length) return at;
    }
    return nullptr;
}
