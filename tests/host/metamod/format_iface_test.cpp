#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "format_iface.h"

namespace {

struct FormatCase {
    const char *name;
    unsigned int maxlength;
    const char *expected;  // the buffer afterwards
    int result;
};

class FormatIfaceTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatIfaceTest, StepsToTheNextVersionOrLeavesTheNameAlone) {
    const FormatCase &c = GetParam();
    // The bytes after maxlength must stay untouched whatever happens.
    char buffer[64];
    std::memset(buffer, '#', sizeof(buffer));
    std::memcpy(buffer, c.name, std::strlen(c.name) + 1);
    EXPECT_EQ(simhost::FormatNextIfaceVersion(buffer, c.maxlength), c.result);
    EXPECT_STREQ(buffer, c.expected);
    for (size_t i = std::max<size_t>(c.maxlength, std::strlen(c.name) + 1); i < sizeof(buffer); ++i) {
        ASSERT_EQ(buffer[i], '#') << "byte " << i << " was written";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatIfaceTest,
    ::testing::Values(FormatCase{"VEngineServer021", 254, "VEngineServer022", 22},
                      FormatCase{"IEffects003", 254, "IEffects004", 4},
                      FormatCase{"Name009", 254, "Name010", 10},
                      FormatCase{"Name99", 254, "Name100", 100},
                      FormatCase{"Name999", 254, "Name1000", 1000},
                      FormatCase{"Name0", 254, "Name1", 1},
                      FormatCase{"123", 254, "124", 124},
                      FormatCase{"NoDigits", 254, "NoDigits", 0},
                      FormatCase{"Digits1x", 254, "Digits1x", 0},
                      FormatCase{"", 254, "", 0},
                      // exactly fits: seven characters and the terminator in eight bytes
                      FormatCase{"Name003", 8, "Name004", 4},
                      // 1000 needs one byte more than there is
                      FormatCase{"Name999", 8, "Name999", 0},
                      // the name itself is not terminated within maxlength
                      FormatCase{"Name003", 7, "Name003", 0},
                      FormatCase{"Name003", 0, "Name003", 0},
                      // more digits than any version has: left alone rather than overflowing
                      FormatCase{"Name12345678901", 254, "Name12345678901", 0}));

TEST(FormatIface, NullNameIsRefused) { EXPECT_EQ(simhost::FormatNextIfaceVersion(nullptr, 10), 0); }

}  // namespace
