// The dead player's ragdoll as the plug-in finds it from the handle in his player entity: what
// it says, and what it removes, for each kind of handle the field can hold, and when the game
// does not send the handle at all.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "crimzor_fixture.h"
#include "game/server_class.h"
#include "game/takedamageinfo.h"
#include "host/shared/sim_interfaces.h"
#include "public/eiface.h"

using crimzor_test::CrimzorId;
using simtest::CountLines;
using simtest::HasLine;

namespace {

class RagdollLookup : public simtest::ServerFixture {
protected:
    void SetUp() override { options.map = "de_dust"; }

    // Where the game keeps the ragdoll handle of a player, from its own send table.
    int RagdollOffset() {
        for (ServerClass *cls = Server().Game().dll->GetAllServerClasses(); cls; cls = cls->m_pNext) {
            if (std::strcmp(cls->GetName(), "CCSPlayer") != 0 || !cls->m_pTable) continue;
            for (int i = 0; i < cls->m_pTable->GetNumProps(); ++i)
                if (std::strcmp(cls->m_pTable->GetProp(i)->GetName(), "m_hRagdoll") == 0)
                    return cls->m_pTable->GetProp(i)->GetOffset();
        }
        return 0;
    }
    int Removals() {
        int count = 0;
        for (const auto &change : Server().Observer().EntityChanges()) count += change.created ? 0 : 1;
        return count;
    }
};

struct HandleCase {
    const char *what;
    uint32_t handle;      // serial number << 12 | entry index
    const char *message;  // what the plug-in logs; null: nothing
};

// Where the test puts an object that is no game entity.
constexpr int kEntitylessEdict = 1400;

const char *const kAllMessages[] = {"ERROR: Couldnt get EntryIndex for ragdoll.",
                                    "ERROR: Couldnt get BaseEntity for ragdoll.", "ERROR: Couldnt get pHandle !"};

// Each of the lookup's messages once if it is the expected one, else not at all.
void ExpectOnlyMessage(const std::vector<std::string> &logged, const char *expected) {
    for (const char *message : kAllMessages) {
        int count = expected && std::strcmp(expected, message) == 0 ? 1 : 0;
        EXPECT_EQ(CountLines(logged, message), count) << message;
    }
}

}  // namespace

TEST_F(RagdollLookup, EachKindOfHandleGivesItsMessageAndRemovesNothing) {
    StartServer();
    ASSERT_GT(CrimzorId(Server()), 0);
    int alice = AddPlayer("Alice", "STEAM_0:1:2345");
    ASSERT_EQ(alice, 1);
    int offset = RagdollOffset();
    ASSERT_GT(offset, 0);
    Run("vrax_remove_ragdoll 1");
    ASSERT_EQ(Server().SimGame()->CreateEntitylessObject(kEntitylessEdict), kEntitylessEdict);
    const HandleCase cases[] = {
        {"entry index 0 with a serial number", (5u << 12) | 0u, "ERROR: Couldnt get EntryIndex for ragdoll."},
        {"the invalid handle (never set)", 0xFFFFFFFFu, nullptr},
        {"an edict nobody uses", (3u << 12) | 1500u, nullptr},
        {"an edict in use without a game entity", (7u << 12) | kEntitylessEdict,
         "ERROR: Couldnt get BaseEntity for ragdoll."},
    };
    for (const HandleCase &c : cases) {
        SCOPED_TRACE(c.what);
        CBaseEntity *player = Server().SimGame()->EntityOfEdict(Server().EdictOfSlot(alice));
        ASSERT_NE(player, nullptr);
        std::memcpy(reinterpret_cast<char *>(player) + offset, &c.handle, sizeof(c.handle));
        size_t logBefore = LogLines().size();
        Server().Observer().Clear();

        Run("vrax_test");
        EXPECT_EQ(Removals(), 0);
        std::vector<std::string> logged = LogLines();
        logged.erase(logged.begin(), logged.begin() + (long)logBefore);
        ExpectOnlyMessage(logged, c.message);
    }
}

TEST_F(RagdollLookup, AGameWhosePlayerSendsNoRagdollHandleLeavesTheRagdollWhereItFell) {
    layout.variant = "no-m_hRagdoll";
    StartServer();
    ASSERT_GT(CrimzorId(Server()), 0);
    EXPECT_EQ(CountLines(LogLines(), "ERROR: No Offset for CCSPlayer::m_hRagdoll"), 1);
    int alice = AddPlayer("Alice", "STEAM_0:1:2345");
    ASSERT_EQ(alice, 1);
    Run("vrax_remove_ragdoll 1");
    Server().Observer().Clear();
    CTakeDamageInfo info;
    info.SetDamage(200);
    ASSERT_TRUE(Server().SimGame()->KillPlayer(Server().EdictOfSlot(alice), info));
    int ragdoll = 0;
    for (const auto &change : Server().Observer().EntityChanges())
        if (change.created && change.className == "cs_ragdoll") ragdoll = change.entityIndex;
    ASSERT_GT(ragdoll, 0) << "the game made no ragdoll";

    size_t logBefore = LogLines().size();
    Server().Observer().Clear();
    Run("vrax_test");
    EXPECT_EQ(Removals(), 0);
    EXPECT_STREQ(Server().SimGame()->EntityClassName(Server().Engine().PEntityOfEntIndex(ragdoll)), "cs_ragdoll");
    std::vector<std::string> logged = LogLines();
    logged.erase(logged.begin(), logged.begin() + (long)logBefore);
    ExpectOnlyMessage(logged, "ERROR: Couldnt get pHandle !");
}
