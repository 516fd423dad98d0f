// The byte-pattern search over a buffer of the test's own.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bridge/sigscan.h"

namespace {
struct Buffer {
    alignas(16) unsigned char bytes[64];
    Buffer() { std::memset(bytes, 0x90, sizeof(bytes)); }
    void Put(size_t at, const char *data, size_t n) { std::memcpy(bytes + at, data, n); }
    const unsigned char *Find(const char *pattern, size_t n, size_t size = sizeof(bytes)) const {
        return UTIL_ScanAligned(bytes, bytes, size, pattern, n);
    }
};
const char kPattern[] = "\x56\x8B\xF1\x83";
}  // namespace

TEST(SigScan, FindsOnlyAlignedMatchesAndTheFirstWins) {
    Buffer buf;
    buf.Put(5, kPattern, 4);  // unaligned only: not found
    EXPECT_EQ(buf.Find(kPattern, 4), nullptr);
    buf.Put(20, kPattern, 4);
    buf.Put(12, kPattern, 4);
    EXPECT_EQ(buf.Find(kPattern, 4), buf.bytes + 12);
}

TEST(SigScan, WildcardsMatchAnyByte) {
    Buffer buf;
    EXPECT_EQ(buf.Find("\x2A\x2A\x2A", 3), buf.bytes);  // only wildcards: the module start
    buf.Put(32, "\x56\x11\xF1\x83", 4);
    EXPECT_EQ(buf.Find("\x56\x2A\xF1\x83", 4), buf.bytes + 32);
}

TEST(SigScan, PatternLongerThanTheRegionFindsNothing) {
    Buffer buf;
    std::vector<char> longPattern(65, '\x2A');
    EXPECT_EQ(buf.Find(longPattern.data(), longPattern.size()), nullptr);
    EXPECT_EQ(buf.Find(kPattern, 4, 3), nullptr);
    EXPECT_EQ(buf.Find(kPattern, 0), nullptr);
}

TEST(SigScan, MatchEndingAtTheRegionEndIsFound) {
    Buffer buf;
    buf.Put(60, kPattern, 4);
    EXPECT_EQ(buf.Find(kPattern, 4), buf.bytes + 60);
}
