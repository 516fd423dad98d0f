// The player-info methods that return a class by value, called the way the real server's
// compiler calls them. On Linux the result pointer is the first stack argument, ahead of this,
// and the callee pops it; on Windows (MSVC) this is in ECX, the result pointer is the stack
// argument the callee pops, and it comes back in EAX. The calls here are spelled with those
// conventions outright, not through our headers, so an image whose methods expect another
// convention (mingw's own puts the result pointer in ECX) fails here.
#include "game_fixture.h"

namespace gametest {
namespace {

class PlayerInfoCallsTest : public GameImageTest {};

void *SlotAddress(const void *object, int slot) {
    void *const *table = *static_cast<void *const *const *>(object);
    return table[slot];
}

template <class T>
T CallByValue(IPlayerInfo *info, int slot) {
#if defined(_WIN32)
    using Fn = T *(__attribute__((thiscall)) *)(IPlayerInfo *, T *);
    T result;
    T *returned = reinterpret_cast<Fn>(SlotAddress(info, slot))(info, &result);
    EXPECT_EQ(returned, &result) << "the result pointer comes back in EAX";
    return result;
#else
    using Fn = T (*)(IPlayerInfo *);
    return reinterpret_cast<Fn>(SlotAddress(info, slot))(info);
#endif
}

bool Same(const Vector &a, const Vector &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

TEST_P(PlayerInfoCallsTest, ByValueReturnsFollowTheServerCompilersConvention) {
    edict_t *edict = PutPlayer("Alice");
    IPlayerInfo *info = playerInfo->GetPlayerInfo(edict);
    ASSERT_NE(info, nullptr);
    CBaseEntity *player = EntityOf(edict);
    SetField<Vector>(player, SendOffset("CBaseEntity", "m_vecOrigin"), Vector(10.5f, -20.0f, 64.0f));
    SetField<QAngle>(player, SendOffset("CBaseEntity", "m_angRotation"), QAngle(5.0f, 90.0f, 0.0f));

    struct Case {
        const char *method;
        int slot;
        Vector expected;
    };
    const Vector mins = info->GetPlayerMins();
    const Vector maxs = info->GetPlayerMaxs();
    EXPECT_FALSE(Same(mins, maxs)) << "a player has a box";
    const Case cases[] = {
        {"GetAbsOrigin", 15, Vector(10.5f, -20.0f, 64.0f)},
        {"GetPlayerMins", 17, mins},
        {"GetPlayerMaxs", 18, maxs},
    };
    for (const Case &c : cases) {
        Vector got = CallByValue<Vector>(info, c.slot);
        EXPECT_TRUE(Same(got, c.expected)) << c.method << " gave " << got.x << " " << got.y << " " << got.z;
    }
    QAngle angles = CallByValue<QAngle>(info, 16);
    EXPECT_TRUE(angles == QAngle(5.0f, 90.0f, 0.0f)) << "GetAbsAngles";
    // The header's own call agrees with the spelled-out one.
    EXPECT_TRUE(Same(info->GetAbsOrigin(), Vector(10.5f, -20.0f, 64.0f)));
}

INSTANTIATE_TEST_SUITE_P(Games, PlayerInfoCallsTest, ::testing::ValuesIn(kGames));

}  // namespace
}  // namespace gametest
