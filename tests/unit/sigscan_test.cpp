// The byte-pattern search over a buffer of the test's own.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "bridge/sigscan.h"

namespace {
// Checks UTIL_ScanAligned, which returns the lowest address where a pattern matches at a multiple
// of 4 bytes from an alignment base, or null. The first tests place patterns by hand in a 64-byte
// buffer whose start is both base and region. The last one compares the search with a brute-force
// scan on random images, where region and base may differ.
struct Buffer {
    alignas(16) unsigned char bytes[64];
    Buffer() { std::memset(bytes, 0x90, sizeof(bytes)); }
    void Put(size_t at, const char *data, size_t n) { std::memcpy(bytes + at, data, n); }
    const unsigned char *Find(const char *pattern, size_t n, size_t size = sizeof(bytes)) const {
        return UTIL_ScanAligned(bytes, bytes, size, pattern, n);
    }
};
// None of these bytes equals the 0x90 filler, so a match can only come from a planted copy.
// Callers pass a length of 4 to leave out the string's terminator.
const char kPattern[] = "\x56\x8B\xF1\x83";
}  // namespace

TEST(SigScan, FindsOnlyAlignedMatchesAndTheFirstWins) {
    Buffer buf;
    buf.Put(5, kPattern, 4);  // unaligned only: not found
    EXPECT_EQ(buf.Find(kPattern, 4), nullptr);
    // The copy at 20 is written before the one at 12, so the expected result shows that the lowest
    // address wins, not the earliest write.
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
    // Wildcards would match any content, so only the length check, 65 against 64 bytes, can reject
    // this pattern.
    std::vector<char> longPattern(65, '\x2A');
    EXPECT_EQ(buf.Find(longPattern.data(), longPattern.size()), nullptr);
    EXPECT_EQ(buf.Find(kPattern, 4, 3), nullptr);
    EXPECT_EQ(buf.Find(kPattern, 0), nullptr);
}

TEST(SigScan, MatchEndingAtTheRegionEndIsFound) {
    Buffer buf;
    // 60 + 4 is exactly 64, the last start that fits; a search bound one too small would miss it.
    buf.Put(60, kPattern, 4);
    EXPECT_EQ(buf.Find(kPattern, 4), buf.bytes + 60);
}

// The keyed search against the plainest possible one, on random images with the pattern planted
// where the case says (offsets counted from the alignment base), over every skew of the region
// against that base and many sizes. Half the images are drawn from the pattern's own bytes, so
// keys agree often where the whole pattern does not.
namespace {
const unsigned char *Reference(const unsigned char *alignBase, const unsigned char *region, size_t size,
                               const std::vector<unsigned char> &pattern) {
    if (pattern.empty()) return nullptr;
    // Adding on the left avoids size - pattern.size(), which would wrap around for a pattern
    // longer than the region.
    for (size_t off = 0; off + pattern.size() <= size; ++off) {
        // Alignment counts from alignBase, not from the region: with a skew of 3, the first offset
        // tried is 1.
        if ((size_t)(region + off - alignBase) % 4 != 0) continue;
        bool all = true;
        for (size_t j = 0; j < pattern.size(); ++j) all = all && (pattern[j] == SIG_WILDCARD || pattern[j] == region[off + j]);
        if (all) return region + off;
    }
    return nullptr;
}

enum Plant { kNoPlant, kAtOffsets, kAtLastOffset };
struct ScanCase {
    const char *name;
    std::vector<unsigned char> pattern;  // 0x2A: any byte
    Plant plant;
    std::vector<size_t> offsets;  // kAtOffsets: where, from the region start
};
}  // namespace

TEST(SigScan, KeyedSearchFindsWhatAPlainScanFinds) {
    const ScanCase cases[] = {
        {"all fixed, aligned copy behind unaligned ones", {0x56, 0x8B, 0xF1, 0x83, 0xBE, 0x10, 0x01, 0x00}, kAtOffsets, {5, 18, 41, 60}},
        {"leading wildcards", {0x2A, 0x2A, 0x8B, 0x4C, 0x24, 0x2A, 0x51, 0xE8}, kAtOffsets, {22, 64}},
        {"a wildcard first, at the last offset", {0x2A, 0x8B, 0x44, 0x24, 0x04, 0x85, 0xC0, 0x74, 0x2A}, kAtLastOffset, {}},
        {"all fixed, at the last offset", {0x83, 0xEC, 0x20, 0x56, 0x8D, 0x4C, 0x24, 0x04}, kAtLastOffset, {}},
        {"no word with two fixed bytes", {0x8B, 0x2A, 0x2A, 0x2A, 0x2A, 0x56, 0x2A, 0x2A, 0x00}, kAtOffsets, {3, 36}},
        {"fixed bytes only past the last whole word", {0x2A, 0x2A, 0x2A, 0x2A, 0x8B, 0x56}, kAtOffsets, {12}},
        {"a word with a wildcard is the best key", {0x8B, 0x2A, 0x56, 0x83, 0x2A, 0x2A, 0x00, 0x2A, 0xFF}, kAtOffsets, {28}},
        {"short patterns", {0x8B, 0x56}, kAtOffsets, {9, 44}},
        {"one byte", {0x83}, kAtLastOffset, {}},
        {"wildcards only", {0x2A, 0x2A, 0x2A, 0x2A, 0x2A}, kNoPlant, {}},
        {"nothing planted: only chance matches", {0x56, 0x2A, 0x8B, 0x2A, 0x2A, 0x83, 0x2A}, kNoPlant, {}},
    };
    // The fixed seed gives the same images on every run, so a reported round can be reproduced.
    std::mt19937 random(18);
    alignas(16) unsigned char image[400];
    for (const ScanCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> alphabet;
        for (unsigned char b : c.pattern)
            if (b != SIG_WILDCARD) alphabet.push_back(b);
        // It also keeps the alphabet from being empty for the pattern of wildcards only, where the
        // modulo below would divide by zero.
        alphabet.push_back(0x2A);  // the wildcard's value is an ordinary byte in an image
        const char *pattern = (const char *)c.pattern.data();
        int planted = 0, found = 0;
        for (int round = 0; round < 400; ++round) {
            size_t skew = round % 4;
            // The size runs from the pattern's length to 395, so even with a skew of 3 the region
            // ends at 398, inside the 400 bytes.
            size_t size = c.pattern.size() + random() % (sizeof(image) - 4 - c.pattern.size());
            const unsigned char *region = image + skew;
            bool fromPattern = round % 2 == 0;
            for (unsigned char &b : image) b = fromPattern ? alphabet[random() % alphabet.size()] : (unsigned char)random();
            std::vector<size_t> at = c.offsets;
            // This start is aligned only when skew plus offset is a multiple of 4; in other rounds
            // the copy is a decoy that must not be reported.
            if (c.plant == kAtLastOffset) at = {size - c.pattern.size()};
            if (c.plant == kNoPlant) at.clear();
            for (size_t off : at) {
                if (off + c.pattern.size() > size) continue;
                for (size_t j = 0; j < c.pattern.size(); ++j)
                    image[skew + off + j] = c.pattern[j] == SIG_WILDCARD ? (unsigned char)random() : c.pattern[j];
                // Only copies the search may report are counted: offset 18 counts with a skew of
                // 2, which makes 20, but not with a skew of 0.
                planted += (skew + off) % 4 == 0;
            }
            // The expected address comes from the plain scan rather than the planted offsets,
            // because random bytes can form an earlier match.
            const unsigned char *expected = Reference(image, region, size, c.pattern);
            found += expected != nullptr;
            ASSERT_EQ(UTIL_ScanAligned(image, region, size, pattern, c.pattern.size()), expected)
                << "round " << round << ", skew " << skew << ", size " << size;
        }
        if (c.plant != kNoPlant) {
            EXPECT_GT(planted, 0) << "no aligned copy was ever planted";
        }
        // Without this check, a case where both searches returned null in every round would pass
        // without testing a match.
        EXPECT_GT(found, 0) << "the case never had a match to find";
    }
}
