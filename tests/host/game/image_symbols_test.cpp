// Linux images carry the plug-in's symbols as real C++ definitions; each failure variant lacks
// exactly one of them. The functions behind them work when called as the plug-in calls them.
#if !defined(_WIN32)
#include <string>

#include "game/itempents.h"
#include "game/physics_object.h"
#include "game/takedamageinfo.h"
#include "game_fixture.h"
#include "public/irecipientfilter.h"

namespace gametest {
namespace {

// The lookup takes raw symbol names, so these are spelled as the Itanium C++ ABI mangles them,
// with each name's length in front: 11 for UTIL_Remove. A changed parameter type changes the name
// and makes the lookup fail.
const char kUtilRemove[] = "_Z11UTIL_RemoveP11CBaseEntity";
const char kCreateEntityByName[] = "_Z18CreateEntityByNamePKci";
const char kKeyValue[] = "_ZN11CBaseEntity8KeyValueEPKcS1_";
const char kVPhysicsInitNormal[] = "_ZN11CBaseEntity18VPhysicsInitNormalE11SolidType_tibP7solid_t";
// A variable at global scope keeps its plain name, so this one is not mangled.
const char kTe[] = "te";

// Opens seven variants for each of the three games and asks each image for the same six symbols,
// so a variant that lost a second symbol by accident fails too.
TEST(GameImageSymbols, EachVariantLacksOnlyItsOwnSymbol) {
    struct Variant {
        const char *name;
        const char *missing;  // the one symbol it lacks, if any
        bool nullTe;
    } variants[] = {
        {"full", nullptr, false},
        {"no-UTIL_Remove", kUtilRemove, false},
        {"no-CreateEntityByName", kCreateEntityByName, false},
        {"no-KeyValue", kKeyValue, false},
        {"no-VPhysicsInitNormal", kVPhysicsInitNormal, false},
        {"no-te", kTe, false},
        {"null-te", nullptr, true},
    };
    // No variant lacks CreateInterface; it is listed to show that each image keeps its factory.
    const char *symbols[] = {kUtilRemove, kCreateEntityByName, kKeyValue, kVPhysicsInitNormal, kTe, "CreateInterface"};
    for (const GameCase &game : kGames) {
        for (const Variant &variant : variants) {
            SCOPED_TRACE(std::string(game.dir) + "/" + variant.name);
            // Local to the loop, so each image is closed before the next one is opened.
            ImageLibrary image(ImageLibrary::PathOf(game.dir, variant.name));
            ASSERT_TRUE(image.Loaded()) << image.Error();
            for (const char *symbol : symbols) {
                // For no-te this is false for te alone; full and null-te name no missing symbol,
                // so it is true for all six.
                bool expected = !variant.missing || std::string(symbol) != variant.missing;
                EXPECT_EQ(image.Symbol(symbol) != nullptr, expected) << symbol;
            }
            // The symbol is the address of the pointer variable, not its value. In null-te the
            // lookup succeeds and the variable holds null, so users of te must check both; no-te
            // skips this step.
            if (auto *te = static_cast<ITempEntsSystem **>(image.Symbol(kTe))) {
                EXPECT_EQ(*te == nullptr, variant.nullTe);
            }
        }
    }
}

// Addresses nobody, so the effect test shows that the observer hears of an effect even when no
// client would.
class NoRecipients : public IRecipientFilter {
public:
    bool IsReliable() const override { return false; }
    bool IsInitMessage() const override { return false; }
    int GetRecipientCount() const override { return 0; }
    int GetRecipientIndex(int) const override { return 0; }
};

// Offers two ways to call what a symbol names: Resolve for free functions and Member for member
// functions, which need the entity as this.
class ResolvedFunctionsTest : public GameImageTest {
protected:
    template <class Fn>
    Fn Resolve(const char *symbol) {
        void *found = image->Symbol(symbol);
        Fn fn;
        // Copies the address bit for bit, so Fn must be as large as a data pointer. A missing
        // symbol comes out as a null Fn, which the caller has to check before calling.
        std::memcpy(&fn, &found, sizeof(fn));
        return fn;
    }
    // A member function found by symbol, called on the entity as the plug-in calls the base class's.
    template <class Sig, class... A>
    auto Member(const char *symbol, CBaseEntity *entity, A... args) {
        // Nothing checks Sig against the symbol. It must match the parameters in the mangled name,
        // or the arguments are passed wrongly.
        return MemberAt<Sig>::Call(image->Symbol(symbol), entity, args...);
    }
};

// Takes a prop through its whole life in the order the steps need: create, set fields and key
// values, spawn, give it physics, remove, and then reuse its slot.
TEST_P(ResolvedFunctionsTest, GibsAreMadeAndRemovedThroughTheResolvedFunctions) {
    using CreateFn = CBaseEntity *(*)(const char *, int);
    using RemoveFn = void (*)(CBaseEntity *);
    auto create = Resolve<CreateFn>(kCreateEntityByName);
    auto remove = Resolve<RemoveFn>(kUtilRemove);
    ASSERT_TRUE(create && remove);

    CBaseEntity *gib = create("prop_physics_multiplayer", -1);
    ASSERT_NE(gib, nullptr);
    edict_t *edict = ents->BaseEntityToEdict(gib);
    ASSERT_NE(edict, nullptr);
    EXPECT_STREQ(sim->EntityClassName(edict), "prop_physics_multiplayer");
    // Written straight into the entity before Spawn. The mode is checked again afterwards, so
    // Spawn must not set it back to a default.
    SetField<int>(gib, SendOffset("CPhysicsPropMultiplayer", "m_iPhysicsMode"), 2);
    SetField<int>(gib, SendOffset("CBaseEntity", "m_CollisionGroup"), COLLISION_GROUP_DEBRIS);

    using KeyValueFn = bool(const char *, const char *);
    Member<KeyValueFn>(kKeyValue, gib, "model", "models/gibs/hgibs.mdl");
    Member<KeyValueFn>(kKeyValue, gib, "mass", "20.0");
    Member<KeyValueFn>(kKeyValue, gib, "origin", "1.000000 2.500000 -3.000000");
    // Goes through the entity's own table. For game 1 the slot is 22 + 2 = 24 on this platform,
    // for the others 23 + 2 = 25.
    Slot<void()>::Call(gib, SlotOf(slots::Spawn));
    // Checked only after Spawn, so the texts given as key values may be turned into typed fields
    // by either step; "20.0" has to arrive as 20.
    EXPECT_EQ(Field<float>(gib, SendOffset("CPhysicsPropMultiplayer", "m_fMass")), 20.0f);
    EXPECT_EQ(Field<int>(gib, SendOffset("CPhysicsPropMultiplayer", "m_iPhysicsMode")), 2);
    EXPECT_EQ(Field<int>(gib, SendOffset("CBaseEntity", "m_nModelIndex")), engine.models["models/gibs/hgibs.mdl"]);
    EXPECT_EQ(edict->GetCollideable()->GetCollisionOrigin(), Vector(1, 2.5f, -3));

    IPhysicsObject *physics = Member<IPhysicsObject *(SolidType_t, int, bool, solid_t *)>(
        kVPhysicsInitNormal, gib, SOLID_VPHYSICS, 0, false, static_cast<solid_t *>(nullptr));
    ASSERT_NE(physics, nullptr);
    float mass = 0;
    ASSERT_TRUE(sim->DescribePhysics(physics, &mass, nullptr));
    // The physics object must take its mass from the key value given earlier, as no mass is passed
    // when it is made.
    EXPECT_EQ(mass, 20.0f);
    EXPECT_EQ(edict->GetCollideable()->GetSolid(), SOLID_VPHYSICS);

    int index = engine.IndexOfEdict(edict);
    int serial = edict->GetUnknown()->GetRefEHandle().GetSerialNumber();
    // The edict carries just the part of the serial number that the mask keeps, so the full number
    // has to be masked before comparing.
    EXPECT_EQ(edict->m_NetworkSerialNumber, serial & NETWORKED_EHANDLE_SERIAL_MASK);
    remove(gib);
    EXPECT_TRUE(edict->IsFree());
    EXPECT_EQ(ents->BaseEntityToEdict(gib), nullptr);
    remove(gib);  // a stale pointer is ignored

    CBaseEntity *next = create("prop_physics_multiplayer", -1);
    ASSERT_NE(next, nullptr);
    CBaseHandle handle = ents->BaseEntityToEdict(next)->GetUnknown()->GetRefEHandle();
    // The freed slot is given out again. An old handle to the first gib has the same index but the
    // earlier serial, so it can't be taken for the new one.
    EXPECT_EQ(handle.GetEntryIndex(), index);
    EXPECT_EQ(handle.GetSerialNumber(), serial + 1) << "the slot's serial number moves on";

    EXPECT_EQ(create("no_such_class", -1), nullptr);
    EXPECT_EQ(create(nullptr, -1), nullptr);
    EXPECT_EQ(create("player", -1), nullptr) << "players come only from ClientPutInServer";
}

TEST_P(ResolvedFunctionsTest, TempEntsReportEffectsToTheObserver) {
    auto *te = static_cast<ITempEntsSystem **>(image->Symbol(kTe));
    ASSERT_TRUE(te && *te);
    NoRecipients nobody;
    CEffectData data;
    (*te)->DispatchEffect(nobody, 0.0f, Vector(1, 2, 3), "csblood", data);
    ASSERT_EQ(engine.observer.effects.size(), 1u);
    EXPECT_EQ(engine.observer.effects[0], "csblood");
}

INSTANTIATE_TEST_SUITE_P(Games, ResolvedFunctionsTest, ::testing::ValuesIn(kGames));

}  // namespace
}  // namespace gametest
#endif
