// The version-check address built from a version string.
#include <gtest/gtest.h>

#include <string>

#include "admin/vercheck.h"

// Empty pieces add no key and a fourth piece is dropped. In "3.2.4b2" the letter becomes the beta
// key, while "3.2.10b" keeps it in the revision.
TEST(VersionCheckAddress, EachPieceOfTheVersionBecomesAQueryKey) {
    const struct {
        const char *version;
        const char *query;
    } cases[] = {
        {"3.2.4", "major=3&minor=2&revision=4"},
        {"3.2.4b2", "major=3&minor=2&revision=4&beta=b"},
        {"3.2.10b", "major=3&minor=2&revision=10b"},
        {"3.2.4.7", "major=3&minor=2&revision=4"},
        {"3.2", "major=3&minor=2"},
        {"3..2", "major=3&minor=2"},
        {"", ""},
    };
    for (const auto &c : cases) {
        char address[256];
        UTIL_VersionCheckAddress(c.version, address, sizeof(address));
        EXPECT_EQ(std::string(address), std::string("http://www.crimzor.org/Crimzor/motd.php?") + c.query) << c.version;
    }
    // Sixteen bytes leave room for 15 characters and the terminator, so the result ends partway
    // through the host name.
    char small[16];
    UTIL_VersionCheckAddress("3.2.4", small, sizeof(small));
    EXPECT_EQ(std::string(small), "http://www.crim") << "cut to the buffer, terminated";
}
