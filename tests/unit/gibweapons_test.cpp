// The gib weapon list as vrax_gib_weapons' text gives it: comma-separated fragments, trimmed,
// cut at 19 characters (the 20th is lost), empty tokens skipped but a blank one kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/gibweapons.h"
#include "tier1/convar.h"

// The one variable the parse reads, standing in for the plug-in's own.
ConVar vrax_gib_weapons("vrax_gib_weapons", "", 0, "test copy");

namespace {

std::vector<std::string> Parse(const char *text) {
    vrax_gib_weapons.SetValue(text);
    ParseGibWeaponsList();
    std::vector<std::string> list;
    for (int i = 0; i < g_GibWeapons.Count(); ++i) list.push_back(g_GibWeapons[i]);
    return list;
}

struct ListCase {
    const char *name;
    const char *text;
    std::vector<std::string> list;
};

const ListCase kCases[] = {
    {"default", "hegrenade, frag_, riflegren_, bazook, pschreck",
     {"hegrenade", "frag_", "riflegren_", "bazook", "pschreck"}},
    {"empty", "", {}},
    {"two_commas_in_a_row", "a,,b", {"a", "b"}},
    {"ends_with_a_comma", "a,", {"a"}},
    {"ends_with_a_comma_and_a_blank", "a, ", {"a", ""}},
    {"cut_at_nineteen_and_the_twentieth_lost", "abcdefghijklmnopqrstuvwxy", {"abcdefghijklmnopqrs", "uvwxy"}},
    {"blank_inside_a_name_stays", " frag us ,\tbazook\r\n", {"frag us", "bazook"}},
    {"only_the_comma_separates", "a;b c", {"a;b c"}},
};

class GibWeaponList : public ::testing::TestWithParam<ListCase> {};

TEST_P(GibWeaponList, TextGivesTheList) {
    EXPECT_EQ(Parse(GetParam().text), GetParam().list);
    EXPECT_EQ(Parse(GetParam().text), GetParam().list) << "a second parse rebuilds, never doubles";
}

INSTANTIATE_TEST_SUITE_P(Cases, GibWeaponList, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ListCase> &info) { return info.param.name; });

}  // namespace
