// The slot table of the entity operations and the wrappers that call through it, on an object
// whose virtual table is the test's own: every entry traps with its number except the one the
// running game and platform must reach, which records the call.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bridge/vfuncs.h"
#include "bridge_fakes.h"
#include "game/takedamageinfo.h"
#include "plugin/globals.h"
#include "public/engine/IEngineTrace.h"

using bridgetest::BridgeFakes;
using bridgetest::CodeOf;
using bridgetest::kPlatformExtra;
using bridgetest::SlotTable;

namespace {

// What the recorders saw at the last call.
struct Seen {
    // More than one call may add to this count, while the other fields keep only the latest call's
    // values. Tests therefore clear the whole record before a call they want to judge alone.
    int calls = 0;
    const void *self = nullptr;
    const void *p[3] = {};
    int i[2] = {};
    float f[2] = {};
    bool b[2] = {};
    const char *s[2] = {};
};
Seen g_seen;
// What the recorders with a bool result return. Tests flip it to show that a wrapper passes the
// answer on and does not return a constant.
bool g_answer = false;

// Made-up addresses that are only compared, never followed. Each differs from the others, so a
// result from the wrong recorder would show.
datamap_t *const kMap = reinterpret_cast<datamap_t *>(0x5150);
CBaseEntity *const kItem = reinterpret_cast<CBaseEntity *>(0x1704);
IPhysicsObject *const kPhysics = reinterpret_cast<IPhysicsObject *>(0x9090);

// The object the wrappers are handed. Its first word is the table; the recorders are plain
// member functions, called through the table as members of it (thiscall on Windows).
class FakeEntity {
public:
    // Keeps a pointer into the SlotTable and not a copy, so the table has to outlive the entity.
    // The tests declare the table first for that reason.
    explicit FakeEntity(SlotTable &table) : table(table.Entries()) {}
    CBaseEntity *AsEntity() { return reinterpret_cast<CBaseEntity *>(this); }

    datamap_t *GetDataDescMap() {
        Note();
        return kMap;
    }
    bool ShouldCollide(int group, int mask) {
        Note();
        g_seen.i[0] = group;
        g_seen.i[1] = mask;
        return g_answer;
    }
    void Spawn() { Note(); }
    void SetModel(const char *model) {
        Note();
        // The pointer is kept, not the text, so a check against it shows that the wrapper handed
        // over the caller's own string.
        g_seen.s[0] = model;
    }
    bool KeyValue(const char *key, const char *value) {
        Note();
        g_seen.s[0] = key;
        g_seen.s[1] = value;
        return g_answer;
    }
    void Event_Killed(const CTakeDamageInfo &info) {
        Note();
        // The address behind the reference tells the caller's object from a copy made on the way.
        g_seen.p[0] = &info;
    }
    void DecalTrace(CGameTrace *trace, const char *decal) {
        Note();
        g_seen.p[0] = trace;
        g_seen.s[0] = decal;
    }
    void ChangeTeam(int team) {
        Note();
        g_seen.i[0] = team;
    }
    void Teleport(const Vector *origin, const QAngle *angles, const Vector *velocity) {
        Note();
        g_seen.p[0] = origin;
        g_seen.p[1] = angles;
        g_seen.p[2] = velocity;
    }
    // The by-value returns as the game's compiler implements them (MSVC on Windows: the result
    // pointer as the stack argument, handed back).
#if defined(_WIN32)
    Vector *EyePosition(Vector *result) {
        Note();
        *result = Vector(1.5f, -2.0f, 3000.0f);
        return result;
    }
    QAngle *EyeAngles(QAngle *result) {
        Note();
        *result = QAngle(-10.0f, 270.0f, 0.5f);
        return result;
    }
#else
    // Here the compiler handles the result pointer itself, so the plain by-value form has the
    // right calling convention.
    Vector EyePosition() {
        Note();
        return Vector(1.5f, -2.0f, 3000.0f);
    }
    QAngle EyeAngles() {
        Note();
        return QAngle(-10.0f, 270.0f, 0.5f);
    }
#endif
    // The float and bool arguments alternate, so each kind has its own array: lifetime and size go
    // to f[0] and f[1], the two flags to b[0] and b[1].
    void Ignite(float lifetime, bool npcOnly, float size, bool byLevelDesigner) {
        Note();
        g_seen.f[0] = lifetime;
        g_seen.b[0] = npcOnly;
        g_seen.f[1] = size;
        g_seen.b[1] = byLevelDesigner;
    }
    void Event_Dying() { Note(); }
    CBaseEntity *GiveNamedItem(const char *name, int subType) {
        Note();
        g_seen.s[0] = name;
        g_seen.i[0] = subType;
        return kItem;
    }
    IPhysicsObject *VPhysicsInitNormal(SolidType_t solid, int flags, bool asleep, solid_t *params) {
        Note();
        g_seen.i[0] = solid;
        g_seen.i[1] = flags;
        g_seen.b[0] = asleep;
        g_seen.p[0] = params;
        return kPhysics;
    }

    // Has to stay the first member, and the class must have no virtual functions, since those
    // would put the compiler's own table pointer in front of it.
    void **table;

private:
    // Every recorder calls this first. The recorded this shows which object the wrapper passed.
    void Note() {
        ++g_seen.calls;
        g_seen.self = this;
    }
};

// A free function, because the game's remove routine takes the entity as an ordinary argument and
// not as the object of a member call.
void RemoveRecorder(CBaseEntity *entity) {
    ++g_seen.calls;
    g_seen.self = entity;
}

// Does not choose a game in SetUp, as each test installs or sets the ones it needs.
class VFuncs : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen = Seen();
        g_answer = false;
    }
    void TearDown() override { BridgeFakes::Reset(); }
    BridgeFakes fakes;
};

// Slot numbers as the Windows builds count them: Counter-Strike: Source, then the other two.
struct SlotRow {
    const char *name;
    // The function that returns the number for the current g_Mod, before any platform adjustment.
    int (*slot)();
    int cstrike;
    int others;  // 0: the game has none
};
// The gap between the columns widens down the table: 12 to 13, 27 to 29, 52 to 58, 107 to 117. One
// fixed addition could not turn the first column into the second, so both are written out.
const SlotRow kSlots[] = {
    {"GetDataDescMap", o_GetDataDescMap, 12, 13}, {"ShouldCollide", o_ShouldCollide, 16, 17},
    {"Spawn", o_Spawn, 22, 23},                   {"SetModel", o_SetModel, 24, 25},
    {"KeyValue", o_KeyValue, 27, 29},             {"KeyValueF", o_KeyValueF, 27, 29},
    {"TraceAttack", o_TraceAttack, 52, 58},       {"Event_Killed", o_Event_Killed, 56, 62},
    {"DecalTrace", o_DecalTrace, 65, 71},         {"ChangeTeam", o_ChangeTeam, 75, 81},
    {"Teleport", o_Teleport, 92, 98},             {"EyePosition", o_EyePosition, 107, 117},
    {"EyeAngles", o_EyeAngles, 108, 118},         {"Ignite", o_Ignite, 172, 0},
    {"Event_Dying", o_Event_Dying, 225, 0},       {"GiveNamedItem", o_GiveNamedItem, 306, 0},
    {"SetPlayerUnderWater", o_SetPlayerUnderWater, 308, 0},
};

}  // namespace

TEST_F(VFuncs, EveryGameGetsItsColumnAndLinuxCallsTwoSlotsFurther) {
    // 0: before the load has identified the game, which gives the second column too.
    for (int mod : {MOD_NONE, MOD_CSTRIKE, MOD_DOD, MOD_HL2MP}) {
        // Setting the global is enough here: the slot functions are asked again after each change,
        // so they have to follow the current value and not one remembered from an earlier call.
        g_Mod = mod;
        SCOPED_TRACE("g_Mod " + std::to_string(mod));
        for (const SlotRow &row : kSlots) {
            SCOPED_TRACE(row.name);
            int number = mod == MOD_CSTRIKE ? row.cstrike : row.others;
            EXPECT_EQ(row.slot(), number);
            // Zero means there is no such function, so it is not adjusted for the platform; adding
            // 2 would turn it into a slot that looks real. For a real one such as EyePosition in
            // Counter-Strike: Source, 107 becomes 109 on Linux.
            if (number != 0) {
                EXPECT_EQ(UTIL_PlatformSlot(row.slot()), number + kPlatformExtra);
            }
        }
        EXPECT_EQ(VFuncAdder(), mod == MOD_CSTRIKE ? 0 : 1);
    }
#if defined(_WIN32)
    EXPECT_EQ(UTIL_PlatformSlot(98), 98);
#else
    // The same shift on a bare number, without regard to the game: 98 + 2.
    EXPECT_EQ(UTIL_PlatformSlot(98), 100);
#endif
}

namespace {

// One wrapper: the slot it must reach, the recorder placed there, and the call with its checks
// (reached: the recorder ran; otherwise the wrapper must have refused without touching the table).
struct WrapperRow {
    const char *name;
    int cstrike;
    int others;
    void *recorder;
    // The call is made in both cases. The flag only tells the row which results to expect, so a
    // row that checks recorded arguments has to stop early when the game lacks the function.
    std::function<void(CBaseEntity *, bool reached)> callAndCheck;
};

// The lambdas capture nothing and share state only through g_seen and g_answer, so the same rows
// can be run for one game after another.
std::vector<WrapperRow> WrapperRows() {
    return {
        {"CBaseEntity_GetDataDescMap", 12, 13, CodeOf(&FakeEntity::GetDataDescMap),
         [](CBaseEntity *e, bool) { EXPECT_EQ(CBaseEntity_GetDataDescMap(e), kMap); }},
        {"CBaseEntity_ShouldCollide", 16, 17, CodeOf(&FakeEntity::ShouldCollide),
         [](CBaseEntity *e, bool) {
             // Called twice with opposite answers and different arguments, so neither a fixed
             // result nor a value left from the first call can pass. The negative group and the
             // high mask bit check that the numbers arrive whole.
             g_answer = true;
             EXPECT_TRUE(CBaseEntity_ShouldCollide(e, 7, 0x4000));
             EXPECT_EQ(g_seen.i[0], 7);
             EXPECT_EQ(g_seen.i[1], 0x4000);
             g_answer = false;
             EXPECT_FALSE(CBaseEntity_ShouldCollide(e, -3, 0x2000000));
             EXPECT_EQ(g_seen.i[0], -3);
             EXPECT_EQ(g_seen.i[1], 0x2000000);
         }},
        {"CBaseEntity_Spawn", 22, 23, CodeOf(&FakeEntity::Spawn), [](CBaseEntity *e, bool) { CBaseEntity_Spawn(e); }},
        {"CBaseEntity_SetModel", 24, 25, CodeOf(&FakeEntity::SetModel),
         [](CBaseEntity *e, bool) {
             // Static storage gives the string one fixed address, and EXPECT_EQ on two const char
             // pointers compares addresses, not text.
             static const char model[] = "models/gibs/hgibs.mdl";
             CBaseEntity_SetModel(e, model);
             EXPECT_EQ(g_seen.s[0], model);
         }},
        {"UTIL_SetModel", 24, 25, CodeOf(&FakeEntity::SetModel),
         [](CBaseEntity *e, bool) {
             static const char model[] = "models/gibs/hgibs_rib.mdl";
             UTIL_SetModel(e, model);
             EXPECT_EQ(g_seen.s[0], model);
         }},
        {"CBaseEntity_KeyValue", 27, 29, CodeOf(&FakeEntity::KeyValue),
         [](CBaseEntity *e, bool) {
             static const char key[] = "targetname", value[] = "gib";
             g_answer = true;
             EXPECT_TRUE(CBaseEntity_KeyValue(e, key, value));
             EXPECT_EQ(g_seen.s[0], key);
             EXPECT_EQ(g_seen.s[1], value);
         }},
        {"CBaseEntity_Event_Killed", 56, 62, CodeOf(&FakeEntity::Event_Killed),
         [](CBaseEntity *e, bool) {
             CTakeDamageInfo info;
             CBaseEntity_Event_Killed(e, info);
             EXPECT_EQ(g_seen.p[0], &info);
         }},
        {"CBaseEntity_DecalTrace", 65, 71, CodeOf(&FakeEntity::DecalTrace),
         [](CBaseEntity *e, bool) {
             CGameTrace trace = {};
             static const char decal[] = "Blood";
             CBaseEntity_DecalTrace(e, &trace, decal);
             EXPECT_EQ(g_seen.p[0], &trace);
             EXPECT_EQ(g_seen.s[0], decal);
         }},
        {"CBaseEntity_ChangeTeam", 75, 81, CodeOf(&FakeEntity::ChangeTeam),
         [](CBaseEntity *e, bool) {
             CBaseEntity_ChangeTeam(e, 3);
             EXPECT_EQ(g_seen.i[0], 3);
         }},
        {"CBaseAnimating_Teleport", 92, 98, CodeOf(&FakeEntity::Teleport),
         [](CBaseEntity *e, bool) {
             // Three separate objects, so swapped arguments would be noticed.
             Vector origin(1, 2, 3), velocity(4, 5, 6);
             QAngle angles(7, 8, 9);
             CBaseAnimating_Teleport(reinterpret_cast<CBaseAnimating *>(e), &origin, &angles, &velocity);
             EXPECT_EQ(g_seen.p[0], &origin);
             EXPECT_EQ(g_seen.p[1], &angles);
             EXPECT_EQ(g_seen.p[2], &velocity);
         }},
        {"UTIL_Teleport", 92, 98, CodeOf(&FakeEntity::Teleport),
         [](CBaseEntity *e, bool) {
             Vector origin(1, 2, 3);
             // Null angles and velocity are valid arguments here and have to arrive as null, not
             // as pointers to some default.
             UTIL_Teleport(reinterpret_cast<CBaseAnimating *>(e), &origin, nullptr, nullptr);
             EXPECT_EQ(g_seen.p[0], &origin);
             EXPECT_EQ(g_seen.p[1], nullptr);
             EXPECT_EQ(g_seen.p[2], nullptr);
         }},
        {"UTIL_EyePosition", 107, 117, CodeOf(&FakeEntity::EyePosition),
         [](CBaseEntity *e, bool) { EXPECT_EQ(UTIL_EyePosition(e), Vector(1.5f, -2.0f, 3000.0f)); }},
        {"UTIL_EyeAngles", 108, 118, CodeOf(&FakeEntity::EyeAngles),
         [](CBaseEntity *e, bool) { EXPECT_EQ(UTIL_EyeAngles(e), QAngle(-10.0f, 270.0f, 0.5f)); }},
        {"CBaseEntity_Ignite", 172, 0, CodeOf(&FakeEntity::Ignite),
         [](CBaseEntity *e, bool reached) {
             // 12.5 and 0.75 are exact in binary, so plain equality is enough. The two flags
             // differ, which would expose a swap.
             CBaseEntity_Ignite(e, 12.5f, false, 0.75f, true);
             if (!reached) return;
             EXPECT_EQ(g_seen.f[0], 12.5f);
             EXPECT_FALSE(g_seen.b[0]);
             EXPECT_EQ(g_seen.f[1], 0.75f);
             EXPECT_TRUE(g_seen.b[1]);
         }},
        {"CBasePlayer_Event_Dying", 225, 0, CodeOf(&FakeEntity::Event_Dying),
         [](CBaseEntity *e, bool) { CBasePlayer_Event_Dying(reinterpret_cast<CBasePlayer *>(e)); }},
        {"CCSPlayer_GiveNamedItem", 306, 0, CodeOf(&FakeEntity::GiveNamedItem),
         [](CBaseEntity *e, bool reached) {
             static const char item[] = "weapon_knife";
             CBaseEntity *given = CCSPlayer_GiveNamedItem(e, item, 2);
             // A refused call still has to return something, and the caller gets null in place of
             // an item.
             if (!reached) {
                 EXPECT_EQ(given, nullptr);
                 return;
             }
             EXPECT_EQ(given, kItem);
             EXPECT_EQ(g_seen.s[0], item);
             EXPECT_EQ(g_seen.i[0], 2);
         }},
    };
}

}  // namespace

// Each row gets a table with a single working entry. A wrapper that picks another game's column,
// or forgets the platform shift, lands on a trap.
TEST_F(VFuncs, EachWrapperReachesOnlyItsGamesSlotWithItsArguments) {
    for (int mod : {MOD_CSTRIKE, MOD_DOD, MOD_HL2MP}) {
        for (const WrapperRow &row : WrapperRows()) {
            SCOPED_TRACE(std::string(row.name) + " on g_Mod " + std::to_string(mod));
            // Installed again and the record cleared for each row, because the checks below count
            // the calls and log lines of that one row.
            fakes.Install(mod);
            g_seen = Seen();
            int number = mod == MOD_CSTRIKE ? row.cstrike : row.others;
            SlotTable table;
            // Where the game has no such function the table keeps nothing but traps, so a wrapper
            // that called through it anyway would be caught.
            if (number != 0) table.Put(number + kPlatformExtra, row.recorder);
            FakeEntity entity(table);

            // A trapped entry throws with its number. Catching it here turns a wrong slot into a
            // failure of this row and lets the remaining rows run.
            try {
                row.callAndCheck(entity.AsEntity(), number != 0);
            } catch (const bridgetest::SlotTrapped &trap) {
                ADD_FAILURE() << trap.what();
                continue;
            }
            if (number != 0) {
                // At least one and not exactly one, since the ShouldCollide row calls its wrapper
                // twice.
                EXPECT_GE(g_seen.calls, 1);
                EXPECT_EQ(g_seen.self, &entity) << "the entity itself is the object of the call";
                EXPECT_TRUE(fakes.api.logs.empty());
            } else {
                EXPECT_EQ(g_seen.calls, 0);
                // An ASSERT because the next line reads the first log entry, which must exist.
                ASSERT_EQ(fakes.api.logs.size(), 1u) << "a refused call is reported once";
                // Searching backwards from position 0 can only match at the very start, so this
                // asks whether the line begins with the prefix.
                EXPECT_EQ(fakes.api.logs[0].rfind("ERROR: ", 0), 0u) << fakes.api.logs[0];
            }
        }
    }
}

// These three functions are reached through addresses held in globals. With only traps in the
// table, any call that went through it would throw and fail the test.
TEST_F(VFuncs, ServerImageFunctionsAreCalledAtTheirAddressesNotThroughTheTable) {
    fakes.Install(MOD_DOD);
    SlotTable table;  // every entry traps
    FakeEntity entity(table);
    // The recorders stand in for the server's functions. KeyValue serves as the target of
    // CBaseEntity_KeyValues, whose arguments and result have the same form.
    v_KeyValues = CodeOf(&FakeEntity::KeyValue);
    g_VPhysicsInitNormal = CodeOf(&FakeEntity::VPhysicsInitNormal);
    g_UtilRemoveFunc = RemoveRecorder;

    static const char key[] = "model", value[] = "models/gibs/hgibs.mdl";
    g_answer = true;
    EXPECT_TRUE(CBaseEntity_KeyValues(entity.AsEntity(), key, value));
    EXPECT_EQ(g_seen.self, &entity);
    EXPECT_EQ(g_seen.s[0], key);
    EXPECT_EQ(g_seen.s[1], value);
    // The second call, with the answer turned round, shows that the result comes from the function
    // called.
    g_answer = false;
    EXPECT_FALSE(CBaseEntity_KeyValues(entity.AsEntity(), key, value));

    // Cleared so that the checks on self and the arguments cannot be met by what the key-value
    // calls left behind.
    g_seen = Seen();
    // An invented address that is only passed along and compared.
    solid_t *params = reinterpret_cast<solid_t *>(0x4444);
    EXPECT_EQ(UTIL_VPhysicsInitNormal(entity.AsEntity(), SOLID_VPHYSICS, 0x10, true, params), kPhysics);
    EXPECT_EQ(g_seen.self, &entity);
    EXPECT_EQ(g_seen.i[0], SOLID_VPHYSICS);
    EXPECT_EQ(g_seen.i[1], 0x10);
    EXPECT_TRUE(g_seen.b[0]);
    EXPECT_EQ(g_seen.p[0], params);

    g_seen = Seen();
    UTIL_Remove(entity.AsEntity());
    // Exactly one call: removing an entity must not reach the server's function twice.
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.self, &entity);

    // Emptied by hand so that no recorder of this test stays behind in these globals.
    v_KeyValues = nullptr;
    g_VPhysicsInitNormal = nullptr;
    g_UtilRemoveFunc = nullptr;
}
