// Property offsets by name from the game's server classes: the first class of the name decides,
// even when a later class of the same name has the property.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/offsets.h"
#include "bridge_fakes.h"
#include "game/server_class.h"
#include "null_game_interfaces.h"
#include "plugin/globals.h"

using bridgetest::BridgeFakes;

namespace {

class FakeServerDll : public simtest::NullServerGameDLL {
public:
    ServerClass *first = nullptr;
    ServerClass *GetAllServerClasses() override { return first; }
};

// One server class with its own send table of top-level properties.
struct ClassWithProps {
    ClassWithProps(const char *name, std::vector<std::pair<const char *, int>> props) : props_(props.size()) {
        for (size_t i = 0; i < props.size(); ++i) {
            props_[i].m_pVarName = props[i].first;
            props_[i].m_Offset = props[i].second;
        }
        table_.m_pProps = props_.data();
        table_.m_nProps = (int)props_.size();
        table_.m_pNetTableName = name;
        cls.m_pNetworkName = name;
        cls.m_pTable = &table_;
        cls.m_pNext = nullptr;
    }
    ServerClass cls = {};

private:
    std::vector<SendProp> props_;
    SendTable table_ = {};
};

class Offsets : public ::testing::Test {
protected:
    void SetUp() override {
        fakes.Install(MOD_CSTRIKE);
        base_.cls.m_pNext = &player_.cls;
        player_.cls.m_pNext = &laterPlayer_.cls;
        dll_.first = &base_.cls;
        m_ServerDll = &dll_;
    }
    void TearDown() override { BridgeFakes::Reset(); }

    BridgeFakes fakes;

private:
    ClassWithProps base_{"CBaseEntity", {{"m_vecOrigin", 4}, {"m_iHealth", 8}}};
    ClassWithProps player_{"CCSPlayer", {{"m_iHealth", 100}, {"m_ArmorValue", 104}}};
    ClassWithProps laterPlayer_{"ccsplayer", {{"m_hRagdoll", 200}, {"m_iHealth", 300}}};
    FakeServerDll dll_;
};

struct FindCase {
    const char *className;
    const char *propName;
    int offset;       // 0: not found, and said so
};

}  // namespace

TEST_F(Offsets, TheFirstClassOfTheNameDecides) {
    const FindCase cases[] = {
        {"CCSPlayer", "m_iHealth", 100},
        {"ccsplayer", "M_ARMORVALUE", 104},  // names compare without case
        {"CBaseEntity", "m_iHealth", 8},
        {"CCSPlayer", "m_hRagdoll", 0},      // only the later class of that name has it
        {"CNoSuchClass", "m_iHealth", 0},
        {"CBaseEntity", "m_hRagdoll", 0},
    };
    for (const FindCase &c : cases) {
        SCOPED_TRACE(std::string(c.className) + "::" + c.propName);
        fakes.api.logs.clear();
        EXPECT_EQ(UTIL_FindOffset(c.className, c.propName), c.offset);
        std::vector<std::string> expected;
        if (c.offset == 0) expected.push_back(std::string("ERROR: No Offset for ") + c.className + "::" + c.propName);
        EXPECT_EQ(fakes.api.logs, expected);
    }
}
