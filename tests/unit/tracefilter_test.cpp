// The plug-in's trace filter on small entities of the test's own, laid out so the property
// offsets (g_Offsets and the render mode's) point at their fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/offsets.h"
#include "bridge/tracefilter.h"
#include "bridge/vfuncs.h"
#include "bridge_fakes.h"
#include "null_game_interfaces.h"
#include "plugin/globals.h"

using bridgetest::BridgeFakes;
using bridgetest::CodeOf;
using bridgetest::kPlatformExtra;
using bridgetest::SlotTable;

namespace {

// Where this test's entities keep the looked-up properties.
constexpr int kModelIndexAt = 60;
// These offsets count from the start of the object, with the table pointer included. The three
// int-sized fields sit at 60, 64 and 68, so each takes four bytes and none overlaps the next; the
// last ends at 72, well inside the 96 bytes of fields_.
constexpr int kMoveTypeAt = 64;
constexpr int kOwnerAt = 68;
// Where a game build might put the collision group and the render mode.
constexpr int kCollisionGroupAt = 28;
// The render mode is a single byte, so an odd offset is fine. Byte 45 is clear of the collision
// group, which takes bytes 28 to 31.
constexpr int kRenderModeAt = 45;

// The leading entries of an entity's table: IHandleEntity's and IServerUnknown's virtuals, and
// IHandleEntity's own (a static prop has no more). The destructor takes two on Linux, one on
// Windows.
#if defined(_WIN32)
constexpr int kServerUnknownEntries = 6;
// One destructor entry plus SetRefEHandle and GetRefEHandle makes 3. IServerUnknown adds
// GetCollideable, GetNetworkable and GetBaseEntity, which makes 6.
constexpr int kHandleEntityEntries = 3;
#else
constexpr int kServerUnknownEntries = 7;
// The same sums with the second destructor entry: 2 + 2 = 4 here, and 4 + 3 = 7 for
// IServerUnknown.
constexpr int kHandleEntityEntries = 4;
#endif

// Gives an entity whatever solidity a test row asks for. The filter reaches it through the
// entity's GetCollideable.
class FakeCollideable : public simtest::NullCollideable {
public:
    SolidType_t solid = SOLID_NONE;
    SolidType_t GetSolid() const override { return solid; }
};

// Serves as both the engine's handle entity and the game's CBaseEntity: GetBaseEntity hands out
// the object's own address, so a property offset added to that pointer lands in fields_. Hence
// fields_ has to stay the first data member.
class FilterEntity : public IServerUnknown {
private:
    // Right after the table pointer, so the game's byte offsets land here.
    unsigned char fields_[96];

public:
    FilterEntity() { std::memset(fields_, 0, sizeof(fields_)); }
    void SetRefEHandle(const CBaseHandle &handle) override { ref_ = handle; }
    const CBaseHandle &GetRefEHandle() const override { return ref_; }
    ICollideable *GetCollideable() override { return &collideable; }
    IServerNetworkable *GetNetworkable() override { return nullptr; }
    // Null stands for a handle with no game entity behind it; a test switches that on by clearing
    // hasGameEntity.
    CBaseEntity *GetBaseEntity() override { return hasGameEntity ? reinterpret_cast<CBaseEntity *>(this) : nullptr; }

    // Placed at the ShouldCollide slot of the entity's table.
    bool ShouldCollide(int group, int mask) {
        // The count lets a test tell a refusal made before the entity was asked from one the
        // entity gave itself.
        ++shouldCollideCalls;
        seenGroup = group;
        seenMask = mask;
        return collides;
    }

    // A field at a byte offset from the start of the object, as the game lays it out.
    template <class T>
    void Set(int offset, T value) {
        char *at = reinterpret_cast<char *>(this) + offset;
        // The two checks keep a write off the table pointer below fields_ and off the members
        // above it. With a four-byte table pointer, fields_ covers offsets 4 to 99, so an int at
        // 68 fits and an int at 0 or 98 is reported.
        EXPECT_GE(at, reinterpret_cast<char *>(fields_));
        EXPECT_LE(at + sizeof(T), reinterpret_cast<char *>(fields_) + sizeof(fields_));
        // Copying bytes works for any T and any offset, aligned or not.
        std::memcpy(at, &value, sizeof(T));
    }

    // The entity carries its own edict, and the fakes keep plain pointers to it, so the entity
    // must not move once it is added.
    edict_t edict = {};
    FakeCollideable collideable;
    SlotTable table;
    bool hasGameEntity = true;
    bool collides = true;
    int shouldCollideCalls = 0;
    // No collision group used here is -1, so a check against COLLISION_GROUP_NONE, which is 0,
    // cannot pass by accident when the entity was never asked.
    int seenGroup = -1;
    int seenMask = 0;

private:
    CBaseHandle ref_;
};

// Derives from IHandleEntity alone, so it has no GetBaseEntity or GetCollideable to call. The
// filter has to recognise it before it treats it as a full entity.
class StaticProp : public IHandleEntity {
public:
    void SetRefEHandle(const CBaseHandle &) override {}
    const CBaseHandle &GetRefEHandle() const override { return ref_; }
    SlotTable table;

private:
    CBaseHandle ref_;
};

// What an entity is made of, for the brush and solidity rule.
struct Kind {
    // Only used to label a failing row.
    const char *name;
    int modelType;
    SolidType_t solid;
};
const Kind kPlayer = {"player", mod_studio, SOLID_BBOX};
const Kind kProp = {"physics prop", mod_studio, SOLID_VPHYSICS};
// The model is a brush but the solidity is a plain box, so this kind shows that being a brush is
// not enough for the brush-only rule.
const Kind kBrushBox = {"brush with box solidity", mod_brush, SOLID_BBOX};
const Kind kWall = {"brush with BSP solidity", mod_brush, SOLID_BSP};
const Kind kPhysBrush = {"brush with physics solidity", mod_brush, SOLID_VPHYSICS};

class TraceFilter : public ::testing::Test {
protected:
    // The offsets are globals and some tests set them to 0. Writing all five before each test
    // means such a change does not reach the next one. Counter-Strike: Source is the game
    // installed, which is why Add uses that game's ShouldCollide slot.
    void SetUp() override {
        fakes.Install(MOD_CSTRIKE);
        g_Offsets[OFFSET_MODELINDEX] = kModelIndexAt;
        g_Offsets[OFFSET_MOVETYPE] = kMoveTypeAt;
        g_Offsets[OFFSET_OWNERENTITY] = kOwnerAt;
        g_Offsets[OFFSET_COLLISIONGROUP] = kCollisionGroupAt;
        g_RenderModeOffset = kRenderModeAt;
    }
    void TearDown() override { BridgeFakes::Reset(); }

    // An entity in edict `index` with that serial number; its model index is its edict index.
    FilterEntity &Add(int index, const Kind &kind, int serial = 1) {
        // Each entity is allocated on its own, so the references returned here and the addresses
        // given to the fakes stay valid while the vector grows. One test holds six of these
        // references at once.
        entities_.push_back(std::make_unique<FilterEntity>());
        FilterEntity &e = *entities_.back();
        // The count covers the leading virtuals, so calls such as GetRefEHandle and GetCollideable
        // still reach this class. ShouldCollide lies beyond them and is placed separately.
        e.table.Adopt(&e, kServerUnknownEntries);
        // Slot 16 is the Windows count; kPlatformExtra moves it to the entry that is really called
        // on this platform, which is 18 on Linux.
        e.table.Put(16 + kPlatformExtra, CodeOf(&FilterEntity::ShouldCollide));  // Counter-Strike: Source
        e.edict.m_fStateFlags = FL_EDICT_FULL;
        // This is the value an owner handle's serial is compared with, so a test that sets up
        // ownership has to choose the two together.
        e.edict.m_NetworkSerialNumber = serial;
        // The links have to agree in every direction: the edict names the entity, the engine finds
        // the edict by index, and the game side finds the edict from the entity.
        e.edict.m_pUnk = &e;
        fakes.engine.edicts[index] = &e.edict;
        fakes.gameEnts.edictOf[reinterpret_cast<CBaseEntity *>(&e)] = &e.edict;
        // The model type is stored under the entity's index, and the model index field below holds
        // the same number. Two entities in one test therefore need different indexes, or the later
        // one would change the earlier one's model type.
        fakes.modelInfo.typeOf[index] = kind.modelType;
        e.collideable.solid = kind.solid;
        e.Set<int>(kModelIndexAt, index);
        e.Set<int>(kMoveTypeAt, MOVETYPE_NONE);
        // An invalid handle means no owner. The zero left by the constructor would instead read as
        // a handle to index 0 with serial 0.
        e.Set<uint32_t>(kOwnerAt, INVALID_EHANDLE_INDEX);
        e.Set<int>(kCollisionGroupAt, COLLISION_GROUP_NONE);
        // Written as one byte, the width at which the render mode is kept.
        e.Set<unsigned char>(kRenderModeAt, kRenderNormal);
        return e;
    }

    // Writes the owner as a packed 32-bit handle, index and serial together, the form in which the
    // entity's field holds it. Nothing here requires the serial to match the owner's edict, which
    // is what lets a test make a stale handle.
    void OwnedBy(FilterEntity &owned, int ownerIndex, int ownerSerial) {
        owned.Set<uint32_t>(kOwnerAt, CBaseHandle(ownerIndex, ownerSerial).ToInt());
    }

    BridgeFakes fakes;

private:
    std::vector<std::unique_ptr<FilterEntity>> entities_;
};

// The brush-only solid mask the blood decals trace with, and the same with CONTENTS_MONSTER.
const int kBrushOnly = MASK_SOLID_BRUSHONLY;
const int kWithMonsters = MASK_SOLID_BRUSHONLY | CONTENTS_MONSTER;

}  // namespace

// Without CONTENTS_MONSTER an entity needs both a brush model and BSP or physics solidity. The
// physics prop fails on its model and the box brush on its solidity, so neither condition can
// stand in for the other. With the bit set, all four kinds tried are hit.
TEST_F(TraceFilter, WithoutTheMonsterBitOnlySolidBrushesAreHit) {
    struct Row {
        const Kind &kind;
        int mask;
        bool hit;
    };
    const Row rows[] = {
        {kPlayer, kBrushOnly, false},     {kProp, kBrushOnly, false},      {kBrushBox, kBrushOnly, false},
        {kWall, kBrushOnly, true},        {kPhysBrush, kBrushOnly, true},  {kPlayer, kWithMonsters, true},
        {kProp, kWithMonsters, true},     {kBrushBox, kWithMonsters, true}, {kWall, kWithMonsters, true},
    };
    // Edict 0 belongs to the world, so the rows start at 1. A new entity for each row also starts
    // its call count at 0.
    int index = 1;
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.kind.name) + (row.mask & CONTENTS_MONSTER ? " with" : " without") +
                     " CONTENTS_MONSTER");
        FilterEntity &e = Add(index++, row.kind);
        // Asked first and on its own. The count of exactly 1 checked further down also shows that
        // this rule by itself does not call the entity's ShouldCollide.
        EXPECT_EQ(StandardFilterRules(&e, row.mask), row.hit);
        CTraceFilterSimple filter(nullptr, COLLISION_GROUP_NONE);
        EXPECT_EQ(filter.ShouldHitEntity(&e, row.mask), row.hit);
        // Considered entities go on to the entity's own rule, with the filter's group and mask.
        EXPECT_EQ(e.shouldCollideCalls, row.hit ? 1 : 0);
        if (row.hit) {
            EXPECT_EQ(e.seenGroup, COLLISION_GROUP_NONE);
            EXPECT_EQ(e.seenMask, row.mask);
        }
    }
}

// Every row uses the BSP wall, which passes the brush rule without CONTENTS_MONSTER, so only the
// render mode or the move type can cause a refusal. The pusher row without the moveable bit does
// carry the window bit, and the still entity passes with that same mask, so the refusal comes from
// the move type.
TEST_F(TraceFilter, SeeThroughEntitiesAndPushersNeedTheirContentsBits) {
    struct Row {
        const char *name;
        unsigned char renderMode;
        int moveType;
        int mask;
        bool hit;
    };
    const Row rows[] = {
        {"see-through, no window bit", kRenderTransAlpha, MOVETYPE_NONE, CONTENTS_SOLID, false},
        {"see-through, window bit", kRenderTransAlpha, MOVETYPE_NONE, CONTENTS_SOLID | CONTENTS_WINDOW, true},
        {"opaque, no window bit", kRenderNormal, MOVETYPE_NONE, CONTENTS_SOLID, true},
        {"pusher, no moveable bit", kRenderNormal, MOVETYPE_PUSH, CONTENTS_SOLID | CONTENTS_WINDOW, false},
        {"pusher, moveable bit", kRenderNormal, MOVETYPE_PUSH, kBrushOnly, true},
        {"still, no moveable bit", kRenderNormal, MOVETYPE_NONE, CONTENTS_SOLID | CONTENTS_WINDOW, true},
    };
    int index = 1;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FilterEntity &e = Add(index++, kWall);
        // Replaces the opaque, motionless defaults written by Add.
        e.Set<unsigned char>(kRenderModeAt, row.renderMode);
        e.Set<int>(kMoveTypeAt, row.moveType);
        EXPECT_EQ(StandardFilterRules(&e, row.mask), row.hit);
    }
}

// A game whose tables lack the two names: the entity is taken as opaque and in the plain
// group, and nothing is read at offset 0 (the entity's table pointer).
TEST_F(TraceFilter, RenderModeAndCollisionGroupNotFoundReadNothing) {
    // Zero means the name was not found. It cannot be a real property offset because the table
    // pointer lies there.
    g_RenderModeOffset = 0;
    g_Offsets[OFFSET_COLLISIONGROUP] = 0;
    FilterEntity &e = Add(1, kWall);
    // Both fields are filled with values that would cause a refusal if they were read: see-through
    // without the window bit, and a vehicle clip against the plain group. A hit therefore proves
    // they were left alone.
    e.Set<unsigned char>(kRenderModeAt, kRenderTransAlpha);
    e.Set<int>(kCollisionGroupAt, COLLISION_GROUP_VEHICLE_CLIP);
    EXPECT_TRUE(StandardFilterRules(&e, CONTENTS_SOLID)) << "not see-through";
    CTraceFilterSimple filter(nullptr, COLLISION_GROUP_NONE);
    // kBrushOnly includes the window bit, so the render mode has no say here and only the
    // collision group is being tested.
    EXPECT_TRUE(filter.ShouldHitEntity(&e, kBrushOnly)) << "the plain group meets the plain group";
}

TEST_F(TraceFilter, ThePassEntityAndWhatItOwnsAreSkippedButNotThroughAStaleHandle) {
    // A handle's serial number is wider than what an edict holds (its low 10 bits), and a
    // real server's handle serials start at a random value, mostly above those bits.
    FilterEntity &shooter = Add(1, kPlayer, 7);
    FilterEntity &rocket = Add(70, kProp);
    // (5 << 10) | 7 is 5127. Its low 10 bits are 7, the shooter's edict serial, so the handle
    // counts as the shooter even though the full numbers differ.
    OwnedBy(rocket, 1, (5 << 10) | 7);
    FilterEntity &stale = Add(71, kProp);
    // This one is 5128, whose low 10 bits are 8. The index still points at the shooter's edict,
    // but the serial does not match 7.
    OwnedBy(stale, 1, (5 << 10) | 8);  // the slot's earlier occupant
    FilterEntity &unowned = Add(72, kProp);
    FilterEntity &thrower = Add(2, kPlayer, 3);
    FilterEntity &grenade = Add(73, kProp);
    // Here the serial is 831491 with low bits 3, the thrower's serial; large upper bits must not
    // spoil the match.
    OwnedBy(grenade, 2, (812 << 10) | 3);

    // The plain group and the monster bit let all of these entities through the other rules, so
    // each refusal below comes from the pass entity.
    CTraceFilterSimple filter(&shooter, COLLISION_GROUP_NONE);
    EXPECT_EQ(filter.GetTraceType(), TRACE_EVERYTHING);
    EXPECT_FALSE(filter.ShouldHitEntity(&shooter, kWithMonsters)) << "the pass entity itself";
    EXPECT_FALSE(filter.ShouldHitEntity(&rocket, kWithMonsters)) << "owned by the pass entity";
    EXPECT_TRUE(filter.ShouldHitEntity(&stale, kWithMonsters)) << "a handle with another serial is someone else";
    EXPECT_TRUE(filter.ShouldHitEntity(&unowned, kWithMonsters));
    EXPECT_TRUE(filter.ShouldHitEntity(&thrower, kWithMonsters));

    // The same filter is now used from the owned side: the grenade is the pass entity and its
    // owner must be skipped. The shooter and the rocket, refused a moment ago, are hit again
    // because they have no tie to the grenade.
    filter.SetPassEntity(&grenade);
    EXPECT_FALSE(filter.ShouldHitEntity(&thrower, kWithMonsters)) << "the pass entity's owner";
    EXPECT_TRUE(filter.ShouldHitEntity(&shooter, kWithMonsters));
    EXPECT_TRUE(filter.ShouldHitEntity(&rocket, kWithMonsters));

    // With no pass entity there is nobody to exclude, so even an owned entity passes.
    EXPECT_TRUE(PassServerEntityFilter(&rocket, nullptr));
    EXPECT_FALSE(PassServerEntityFilter(&rocket, &shooter));
    // Ownership counts in both directions, whichever of the two is the pass entity.
    EXPECT_FALSE(PassServerEntityFilter(&shooter, &rocket));
    EXPECT_TRUE(PassServerEntityFilter(&stale, &shooter));
}

TEST_F(TraceFilter, AMissingOffsetMakesTheFilterAnswerMayBeHit) {
    FilterEntity &player = Add(1, kPlayer);
    FilterEntity &pusher = Add(40, kWall);
    pusher.Set<int>(kMoveTypeAt, MOVETYPE_PUSH);
    FilterEntity &rocket = Add(70, kProp);
    OwnedBy(rocket, 1, 1);
    // With all offsets present, each of these three is refused. They are ASSERTs because the hits
    // expected below would prove nothing if the entities passed anyway.
    ASSERT_FALSE(StandardFilterRules(&player, kBrushOnly));
    ASSERT_FALSE(StandardFilterRules(&pusher, CONTENTS_SOLID));
    ASSERT_FALSE(PassServerEntityFilter(&rocket, &player));

    // Without the model index the rule answers hit at once: the pusher passes too, although its
    // move type can still be read.
    g_Offsets[OFFSET_MODELINDEX] = 0;
    EXPECT_TRUE(StandardFilterRules(&player, kBrushOnly));
    EXPECT_TRUE(StandardFilterRules(&pusher, CONTENTS_SOLID));
    // Put back so that the move type is the only one of the two missing. The player, refused
    // earlier because of its model and not its movement, passes now as well.
    g_Offsets[OFFSET_MODELINDEX] = kModelIndexAt;
    g_Offsets[OFFSET_MOVETYPE] = 0;
    EXPECT_TRUE(StandardFilterRules(&player, kBrushOnly));
    EXPECT_TRUE(StandardFilterRules(&pusher, CONTENTS_SOLID));
    g_Offsets[OFFSET_OWNERENTITY] = 0;
    EXPECT_TRUE(PassServerEntityFilter(&rocket, &player));
}

TEST_F(TraceFilter, StaticPropsAndHandlesWithoutAGameEntityAreHit) {
    StaticProp prop;
    prop.table.Adopt(&prop, kHandleEntityEntries);  // any entity call on it traps
    // Being in this set is what marks the object as a static prop for the filter.
    fakes.staticProps.props.insert(&prop);
    CTraceFilterSimple filter(nullptr, COLLISION_GROUP_DEBRIS);
    EXPECT_TRUE(filter.ShouldHitEntity(&prop, kBrushOnly));
    EXPECT_TRUE(StandardFilterRules(&prop, kBrushOnly));

    // A player would be refused under the brush-only mask, so a hit shows that the missing game
    // entity settles the answer first.
    FilterEntity &bare = Add(5, kPlayer);
    bare.hasGameEntity = false;
    EXPECT_TRUE(filter.ShouldHitEntity(&bare, kBrushOnly));
    EXPECT_EQ(bare.shouldCollideCalls, 0);

    FilterEntity &outside = Add(6, kPlayer);
    // The entity itself is complete, but its edict can no longer be found from it. Again the
    // player kind would otherwise be refused.
    fakes.gameEnts.edictOf.clear();  // an entity the engine has no edict for
    EXPECT_TRUE(StandardFilterRules(&outside, kBrushOnly));
}

// The wall and the mask pass all the earlier rules, which leaves two votes: the entity's
// ShouldCollide and the game's rule for the two groups. Either one can refuse the hit.
TEST_F(TraceFilter, TheEntityAndTheCollisionPairDecideLast) {
    struct Row {
        const char *name;
        int filterGroup;
        int entityGroup;
        bool entityCollides;
        bool hit;
    };
    const Row rows[] = {
        {"plain", COLLISION_GROUP_NONE, COLLISION_GROUP_NONE, true, true},
        {"the entity refuses", COLLISION_GROUP_NONE, COLLISION_GROUP_NONE, false, false},
        {"debris against debris", COLLISION_GROUP_DEBRIS, COLLISION_GROUP_DEBRIS, true, false},
        {"debris against the plain group", COLLISION_GROUP_DEBRIS, COLLISION_GROUP_NONE, true, true},
        {"plain against a vehicle clip", COLLISION_GROUP_NONE, COLLISION_GROUP_VEHICLE_CLIP, true, false},
    };
    int index = 1;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FilterEntity &e = Add(index++, kWall);
        e.collides = row.entityCollides;
        e.Set<int>(kCollisionGroupAt, row.entityGroup);
        CTraceFilterSimple filter(nullptr, row.filterGroup);
        EXPECT_EQ(filter.ShouldHitEntity(&e, kBrushOnly), row.hit);
        // Checked on refused rows too. For debris against debris the entity was still asked, so
        // its own answer is taken before the group pair is judged.
        EXPECT_EQ(e.seenGroup, row.filterGroup);
    }
}

// The pair rule depends on the two group numbers alone, so this test needs no fixture, entities or
// offsets.
TEST(CollisionPairs, FollowTheSharedGameRules) {
    struct Row {
        int a;
        int b;
        bool collide;
    };
    // Rows that share a group are meant to be read together: a weapon meets the plain group but
    // not a player, and a vehicle clip meets a vehicle but not the plain group.
    const Row rows[] = {
        {COLLISION_GROUP_NONE, COLLISION_GROUP_NONE, true},
        {COLLISION_GROUP_NONE, COLLISION_GROUP_DEBRIS, true},
        {COLLISION_GROUP_DEBRIS, COLLISION_GROUP_DEBRIS, false},
        {COLLISION_GROUP_DEBRIS_TRIGGER, COLLISION_GROUP_PLAYER, false},
        {COLLISION_GROUP_DEBRIS, COLLISION_GROUP_PUSHAWAY, true},
        {COLLISION_GROUP_NONE, COLLISION_GROUP_DISSOLVING, true},
        {COLLISION_GROUP_PLAYER, COLLISION_GROUP_DISSOLVING, false},
        {COLLISION_GROUP_INTERACTIVE_DEBRIS, COLLISION_GROUP_INTERACTIVE_DEBRIS, false},
        {COLLISION_GROUP_INTERACTIVE_DEBRIS, COLLISION_GROUP_PLAYER, false},
        {COLLISION_GROUP_INTERACTIVE_DEBRIS, COLLISION_GROUP_NONE, true},
        {COLLISION_GROUP_INTERACTIVE_DEBRIS, COLLISION_GROUP_INTERACTIVE, false},
        {COLLISION_GROUP_PLAYER, COLLISION_GROUP_INTERACTIVE, true},
        {COLLISION_GROUP_BREAKABLE_GLASS, COLLISION_GROUP_BREAKABLE_GLASS, false},
        {COLLISION_GROUP_PLAYER, COLLISION_GROUP_PUSHAWAY, false},
        {COLLISION_GROUP_PLAYER_MOVEMENT, COLLISION_GROUP_PUSHAWAY, false},
        {COLLISION_GROUP_PLAYER, COLLISION_GROUP_PASSABLE_DOOR, false},
        {COLLISION_GROUP_NONE, COLLISION_GROUP_IN_VEHICLE, false},
        {COLLISION_GROUP_NONE, COLLISION_GROUP_DOOR_BLOCKER, false},
        {COLLISION_GROUP_NPC, COLLISION_GROUP_DOOR_BLOCKER, true},
        {COLLISION_GROUP_NONE, COLLISION_GROUP_VEHICLE_CLIP, false},
        {COLLISION_GROUP_VEHICLE, COLLISION_GROUP_VEHICLE_CLIP, true},
        {COLLISION_GROUP_WEAPON, COLLISION_GROUP_PROJECTILE, false},
        {COLLISION_GROUP_PLAYER, COLLISION_GROUP_PROJECTILE, true},
        {COLLISION_GROUP_PLAYER, COLLISION_GROUP_WEAPON, false},
        {COLLISION_GROUP_NONE, COLLISION_GROUP_WEAPON, true},
        {COLLISION_GROUP_PLAYER, COLLISION_GROUP_NPC, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE("groups " + std::to_string(row.a) + " and " + std::to_string(row.b));
        EXPECT_EQ(UTIL_GameRulesShouldCollide(row.a, row.b), row.collide);
        // Each pair is listed once and asked both ways round, so a new row needs no mirrored twin.
        EXPECT_EQ(UTIL_GameRulesShouldCollide(row.b, row.a), row.collide) << "the order does not matter";
    }
}
