// The Windows game images as the plug-in meets them: each function it needs is found by byte
// pattern on the 4-byte grid from the image base, and the code found there works when called
// with the game's own calling convention.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "checked_call.h"
#include "game/itempents.h"
#include "game/physics_object.h"
#include "game/server_class.h"
#include "game_patterns.h"
#include "image_under_test.h"
#include "public/edict.h"
#include "public/irecipientfilter.h"
#include "sim_interfaces.h"

namespace {
using namespace simhost;

// The game string is both the image directory and the test name suffix. The flag picks the member
// patterns: D and E when true, G and F when false.
struct GameCase {
    const char *game;
    bool hl2mp;
};
const GameCase kGames[] = {{"cstrike", false}, {"dod", false}, {"hl2mp", true}};
// GoogleTest finds this overload by argument-dependent lookup and prints the game instead of the
// raw bytes of the struct.
void PrintTo(const GameCase &c, std::ostream *out) { *out << c.game; }

const BytePattern &KeyValuePattern(const GameCase &g) { return g.hl2mp ? kPatternD : kPatternG; }
const BytePattern &VPhysicsPattern(const GameCase &g) { return g.hl2mp ? kPatternE : kPatternF; }

// The patterns the plug-in searches in this game's image, and the two it never searches there.
std::vector<const BytePattern *> PatternsOf(const GameCase &g) {
    // The entries are addresses of the shared pattern objects, not copies, so VariantImage can
    // tell whether a pattern is the hidden one by comparing pointers.
    return {&kPatternA, &kPatternB, &kPatternC, &KeyValuePattern(g), &VPhysicsPattern(g)};
}
std::vector<const BytePattern *> OtherGamesMemberPatterns(const GameCase &g) {
    if (g.hl2mp) return {&kPatternF, &kPatternG};
    return {&kPatternD, &kPatternE};
}

// Copies the bytes because the word may be misaligned: a match on the 4-byte grid plus an offset
// of 41 gives an odd address.
uint32_t WordAt(const unsigned char *at) {
    uint32_t word;
    std::memcpy(&word, at, sizeof(word));
    return word;
}

// The cast adjusts nothing, so it relies on the IServerUnknown part lying at the very start of the
// entity.
IServerUnknown *Unknown(CBaseEntity *entity) { return reinterpret_cast<IServerUnknown *>(entity); }

// The byte offset of a networked property in a send table and the tables nested in it.
int FindPropOffset(SendTable *table, const char *name) {
    // Searches depth first and returns the first name that matches. A nested offset counts from
    // its own table, so the offsets add up on the way out: a table at 8 holding the property at 4
    // gives 12. A null table or an unknown name gives -1, and the search then goes on with the
    // next property of the outer table.
    for (int i = 0; table && i < table->GetNumProps(); ++i) {
        SendProp *prop = table->GetProp(i);
        if (std::strcmp(prop->GetName(), name) == 0) return prop->GetOffset();
        if (prop->GetType() == DPT_DataTable) {
            int inner = FindPropOffset(prop->GetDataTable(), name);
            if (inner >= 0) return prop->GetOffset() + inner;
        }
    }
    return -1;
}

// Names no recipient at all, so an effect sent with it can be seen only through the observer's
// record.
class NobodyFilter final : public IRecipientFilter {
public:
    bool IsReliable() const override { return false; }
    bool IsInitMessage() const override { return false; }
    int GetRecipientCount() const override { return 0; }
    int GetRecipientIndex(int) const override { return -1; }
};

std::string GameName(const ::testing::TestParamInfo<GameCase> &info) { return info.param.game; }

std::string Lines(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines) text += line + "\n";
    return text;
}

// The game's full image, and its found functions called the way the plug-in calls them.
class FullImage : public ::testing::TestWithParam<GameCase> {
protected:
    // Each test gets a new fixture and so loads and initialises its own image. A constructor
    // cannot end a test with ASSERT, so a failure is kept as text for SetUp to check.
    FullImage() : image_(GetParam().game, "full") {}
    void SetUp() override { ASSERT_EQ(image_.Error(), ""); }
    // The faults are gathered over the whole test and checked once here, so the helpers that call
    // through calls_ need no check of their own.
    void TearDown() override { EXPECT_TRUE(calls_.Faults().empty()) << Lines(calls_.Faults()); }

    // Scans again on every call and gives null when the pattern is missing. The call helpers pass
    // the result straight on, so a test asserts FoundAll() before it uses them.
    const void *Found(const BytePattern &pattern) const { return image_.Scan().FirstAligned(pattern); }
    bool FoundAll() const {
        for (const BytePattern *pattern : PatternsOf(GetParam()))
            if (!Found(*pattern)) return false;
        return true;
    }
    edict_t *EdictOf(int index) { return image_.Engine().PEntityOfEntIndex(index); }

    // An index of -1 takes any free edict, while another value asks for exactly that one. Null
    // comes back for an unknown class or an edict already in use.
    CBaseEntity *CreateEntityByName(const char *className, int forceEdictIndex) {
        return AsPointer<CBaseEntity>(calls_.Cdecl(Found(kPatternC), {Arg(className), Arg(forceEdictIndex)}));
    }
    CBaseEntity *CreateProp() { return CreateEntityByName("prop_physics_multiplayer", -1); }
    void UtilRemove(CBaseEntity *entity) { calls_.Cdecl(Found(kPatternB), {Arg(entity)}); }
    // Only the low byte decides: a returned 0x00401200 means false, although the whole register is
    // not zero.
    bool KeyValue(CBaseEntity *entity, const char *key, const char *value) {
        // A bool comes back in al; the rest of eax is whatever the callee left there.
        return (calls_.Thiscall(Found(KeyValuePattern(GetParam())), entity, {Arg(key), Arg(value)}) & 0xFF) != 0;
    }
    // The entity travels as the this pointer, apart from the four listed arguments. A null entity
    // is passed on as it is, which one test uses on purpose.
    IPhysicsObject *VPhysicsInitNormal(CBaseEntity *entity, SolidType_t solidType, int solidFlags,
                                       bool createAsleep, solid_t *solid) {
        return AsPointer<IPhysicsObject>(calls_.Thiscall(
            Found(VPhysicsPattern(GetParam())), entity,
            {Arg(static_cast<int>(solidType)), Arg(solidFlags), Arg(createAsleep), Arg(solid)}));
    }

    // Members are destroyed in reverse order, so calls_ goes first and the image is unloaded after
    // it.
    ImageUnderTest image_;
    CheckedCaller calls_;
};

// A search takes the first match, so a second one could silently lead to the wrong function; hence
// the count must be exactly 1. For hl2mp that means A to E once each, and F and G nowhere on the
// grid.
TEST_P(FullImage, EachPatternOfTheGameMatchesExactlyOnceOnTheGrid) {
    for (const BytePattern *pattern : PatternsOf(GetParam()))
        EXPECT_EQ(image_.Scan().CountAligned(*pattern), 1) << "pattern " << pattern->name;
    for (const BytePattern *pattern : OtherGamesMemberPatterns(GetParam()))
        EXPECT_EQ(image_.Scan().CountAligned(*pattern), 0) << "pattern " << pattern->name;
}

// The loader has already mapped the sections, so every relative address in the headers is simply
// added to the module base, with no translation to file offsets.
TEST_P(FullImage, ExportsNothingButItsFactory) {
    const auto *base = reinterpret_cast<const unsigned char *>(image_.Module());
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS32 *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    // A zero address means there is no export directory; without this stop the next lines would
    // read the DOS header as one.
    ASSERT_NE(dir.VirtualAddress, 0u);
    const auto *exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY *>(base + dir.VirtualAddress);
    ASSERT_EQ(exports->NumberOfNames, 1u);
    const auto *names = reinterpret_cast<const DWORD *>(base + exports->AddressOfNames);
    EXPECT_STREQ(reinterpret_cast<const char *>(base + names[0]), "CreateInterface");
}

TEST_P(FullImage, PatternAHoldsTheAddressOfTheTempEntsSystemPointer) {
    const unsigned char *code = image_.Scan().FirstAligned(kPatternA);
    ASSERT_NE(code, nullptr);
    const uint32_t teAddress = WordAt(code + kTeAddressOffset);
    // Checked before the dereference, so that a wrong offset fails the test instead of reading
    // arbitrary memory.
    ASSERT_TRUE(image_.Scan().Contains(teAddress));
    // The code holds the address of the pointer variable, not of the object, hence the extra level
    // of indirection.
    ITempEntsSystem *tempEnts = *reinterpret_cast<ITempEntsSystem **>(teAddress);
    ASSERT_NE(tempEnts, nullptr);

    // It is the image's own system: an effect sent through it reaches the engine's observer.
    NobodyFilter filter;
    CEffectData data;
    tempEnts->DispatchEffect(filter, 0.0f, data.m_vOrigin, "BloodImpact", data);
    EXPECT_EQ(image_.Engine().effects, std::vector<std::string>{"BloodImpact"});

    // And the code around the address runs (cdecl, one pointer out): it reads that same pointer.
    ITempEntsSystem *stored = nullptr;
    // The function answers twice, through the out pointer and through its return value, and both
    // must equal the pointer read by hand.
    EXPECT_EQ(AsPointer<ITempEntsSystem>(calls_.Cdecl(code, {Arg(&stored)})), tempEnts);
    EXPECT_EQ(stored, tempEnts);
}

TEST_P(FullImage, PatternsCAndBCreateAndRemoveEntities) {
    ASSERT_TRUE(FoundAll());
    FakeEngine &engine = image_.Engine();

    // Both of C's branches: any free edict, and a forced one.
    CBaseEntity *anywhere = CreateEntityByName("prop_physics_multiplayer", -1);
    CBaseEntity *forced = CreateEntityByName("prop_physics_multiplayer", 40);
    ASSERT_NE(anywhere, nullptr);
    ASSERT_NE(forced, nullptr);
    // Must hold before the record is indexed below. The free edict's number is not known in
    // advance, so it is taken from this record.
    ASSERT_EQ(engine.created.size(), 2u);
    const int index = engine.created[0];
    EXPECT_EQ(engine.created[1], 40);
    EXPECT_EQ(image_.Game()->EntityOfEdict(EdictOf(index)), anywhere);
    EXPECT_EQ(image_.Game()->EntityOfEdict(EdictOf(40)), forced);
    EXPECT_EQ(CreateEntityByName("no_such_class", -1), nullptr);
    EXPECT_EQ(CreateEntityByName("prop_physics_multiplayer", 40), nullptr);  // that edict is taken

    // Removing null must do nothing, so the record is still empty before the real removal.
    UtilRemove(nullptr);
    EXPECT_TRUE(engine.removed.empty());
    UtilRemove(anywhere);
    EXPECT_EQ(engine.removed, std::vector<int>{index});
    EXPECT_EQ(image_.Game()->EntityOfEdict(EdictOf(index)), nullptr);
    // The forced entity must survive, which shows that the removal hit only the entity it was
    // given.
    EXPECT_EQ(image_.Game()->EntityOfEdict(EdictOf(40)), forced);
}

TEST_P(FullImage, KeyValuePatternStoresTheKeyAndAnswersWithTheResult) {
    ASSERT_TRUE(FoundAll());
    CBaseEntity *prop = CreateProp();
    ASSERT_NE(prop, nullptr);
    int renderModeAt = image_.SendOffset("CBaseEntity", "m_nRenderMode");
    // Rejects -1, meaning not found, as well as 0, the start of the object.
    ASSERT_GT(renderModeAt, 0);
    // A reference into the entity's own memory, so each later comparison sees what the last call
    // stored.
    const unsigned char &renderMode = reinterpret_cast<unsigned char *>(prop)[renderModeAt];

    EXPECT_TRUE(KeyValue(prop, "rendermode", "5"));
    EXPECT_EQ(renderMode, 5);
    // If 300 were cut to a byte it would be stored as 44, so the unchanged 5 proves that the value
    // was refused before the store.
    EXPECT_FALSE(KeyValue(prop, "rendermode", "300"));  // out of range: refused, nothing stored
    EXPECT_EQ(renderMode, 5);
    EXPECT_FALSE(KeyValue(prop, "no_such_key", "1"));
}

TEST_P(FullImage, VPhysicsInitNormalPatternGivesTheEntityPhysics) {
    ASSERT_TRUE(FoundAll());
    CBaseEntity *prop = CreateProp();
    ASSERT_NE(prop, nullptr);
    solid_t solid{};
    // An unusual mass, read back below to show that the object was built from this solid and not
    // from defaults.
    solid.params.mass = 42.0f;

    // Without a model there is nothing to simulate.
    EXPECT_EQ(VPhysicsInitNormal(prop, SOLID_VPHYSICS, 0x10, true, &solid), nullptr);

    ServerClass *serverClass = Unknown(prop)->GetNetworkable()->GetServerClass();
    ASSERT_NE(serverClass, nullptr);
    // The property may sit in a nested table, where SendOffset does not look, so the search is
    // recursive and starts from the entity's own class.
    const int modelIndexOffset = FindPropOffset(serverClass->m_pTable, "m_nModelIndex");
    ASSERT_GT(modelIndexOffset, 0);
    const int modelIndex = image_.Engine().PrecacheModel("models/gibs/hgibs.mdl", false);
    // Writes the index straight into the entity. The next call repeats the arguments that just
    // gave null, so the model alone makes the difference.
    std::memcpy(reinterpret_cast<char *>(prop) + modelIndexOffset, &modelIndex, sizeof(modelIndex));

    IPhysicsObject *physics = VPhysicsInitNormal(prop, SOLID_VPHYSICS, 0x10, true, &solid);
    ASSERT_NE(physics, nullptr);
    float mass = 0;
    bool asleep = false;
    ASSERT_TRUE(image_.Game()->DescribePhysics(physics, &mass, &asleep));
    EXPECT_FLOAT_EQ(mass, 42.0f);
    EXPECT_TRUE(asleep);
    ICollideable *collision = Unknown(prop)->GetCollideable();
    EXPECT_EQ(collision->GetSolid(), SOLID_VPHYSICS);
    EXPECT_EQ(collision->GetSolidFlags(), 0x10);

    // The other branch of the code's early test: pattern F looks at a pointer 0x100 bytes into
    // the entity (set for one call, then put back), pattern E at its setup check, which refuses
    // a null entity.
    char *testedField = reinterpret_cast<char *>(prop) + 0x100;
    uint32_t saved = 0;
    // Keeps the four bytes so that they can be put back unchanged, whatever they hold.
    std::memcpy(&saved, testedField, sizeof(saved));
    if (GetParam().hl2mp) {
        EXPECT_EQ(VPhysicsInitNormal(nullptr, SOLID_VPHYSICS, 0, false, nullptr), nullptr);
    } else {
        // Turns a set pointer into null and a null one into 1, so the test in the code goes the
        // other way. The value 1 is no usable pointer and must not stay there.
        const uint32_t flipped = saved ? 0 : 1;
        std::memcpy(testedField, &flipped, sizeof(flipped));
    }
    physics = VPhysicsInitNormal(prop, SOLID_BBOX, 0x4, false, nullptr);
    // Restored before the next ASSERT, which may leave the test early, so teardown never meets the
    // altered field.
    std::memcpy(testedField, &saved, sizeof(saved));
    ASSERT_NE(physics, nullptr);
    ASSERT_TRUE(image_.Game()->DescribePhysics(physics, nullptr, &asleep));
    EXPECT_FALSE(asleep);
    EXPECT_EQ(collision->GetSolid(), SOLID_BBOX);
    EXPECT_EQ(collision->GetSolidFlags(), 0x4);
}

INSTANTIATE_TEST_SUITE_P(Games, FullImage, ::testing::ValuesIn(kGames), GameName);

// A second copy of an image loads at another base; the address in pattern A's code follows it.
TEST(RebasedImage, PatternAAddressFollowsTheImage) {
    // Loading the same path twice would return the same module, so the second image has to come
    // from a copy with another file name.
    const std::string original = ImagePath("cstrike", "full");
    char tempDir[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, tempDir), 0u);
    const std::string copy = std::string(tempDir) + "game_patterns_rebased.dll";
    // FALSE lets the copy overwrite a file left by an earlier run.
    ASSERT_TRUE(CopyFileA(original.c_str(), copy.c_str(), FALSE)) << "error " << GetLastError();

    HMODULE first = LoadLibraryA(original.c_str());
    HMODULE second = LoadLibraryA(copy.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    {
        // The scans only point into the images, so this block ends before either image is freed.
        ImageScan scans[] = {ImageScan(first), ImageScan(second)};
        uint32_t addresses[2] = {};
        for (int i = 0; i < 2; ++i) {
            const unsigned char *code = scans[i].FirstAligned(kPatternA);
            ASSERT_NE(code, nullptr);
            addresses[i] = WordAt(code + kTeAddressOffset);
            EXPECT_TRUE(scans[i].Contains(addresses[i])) << "image " << i;
            // DLLInit is not called in this test, so the pointer must already be set once the
            // image is loaded.
            EXPECT_NE(*reinterpret_cast<ITempEntsSystem **>(addresses[i]), nullptr) << "image " << i;
        }
        // Unsigned wraparound makes this work even if the copy lies lower. With bases 0x10000000
        // and 0x00400000 and addresses 0x10050000 and 0x00450000, both differences are 0xF0400000.
        EXPECT_EQ(addresses[1] - addresses[0],
                  reinterpret_cast<uintptr_t>(second) - reinterpret_cast<uintptr_t>(first));
    }
    // The copy must be unloaded before it is deleted, because Windows refuses to delete a loaded
    // DLL.
    FreeLibrary(second);
    FreeLibrary(first);
    DeleteFileA(copy.c_str());
}

// The images for the plug-in's failure paths.
struct VariantCase {
    GameCase game;
    const BytePattern *hidden;  // null: the null-te image
};

std::vector<VariantCase> AllVariants() {
    std::vector<VariantCase> cases;
    // Each game is paired with all seven patterns, even those it never carries, plus one null-te
    // image: 3 * (7 + 1) = 24 cases.
    const BytePattern *const hideable[] = {&kPatternA, &kPatternB, &kPatternC, &kPatternD,
                                           &kPatternE, &kPatternF, &kPatternG};
    for (const GameCase &game : kGames) {
        for (const BytePattern *pattern : hideable) cases.push_back({game, pattern});
        cases.push_back({game, nullptr});
    }
    return cases;
}

// Also the directory name of the image, such as "no-A", so the spelling must match the build tree.
std::string VariantOf(const VariantCase &c) { return c.hidden ? std::string("no-") + c.hidden->name : "null-te"; }
void PrintTo(const VariantCase &c, std::ostream *out) { *out << c.game.game << " " << VariantOf(c); }
std::string VariantName(const ::testing::TestParamInfo<VariantCase> &info) {
    std::string name = std::string(info.param.game.game) + "_" + VariantOf(info.param);
    // GoogleTest allows no hyphen in a test name, so "cstrike_no-A" becomes "cstrike_no_A".
    for (char &ch : name)
        if (ch == '-') ch = '_';
    return name;
}

class VariantImage : public ::testing::TestWithParam<VariantCase> {
protected:
    VariantImage() : image_(GetParam().game.game, VariantOf(GetParam())) {}
    // Hiding a pattern or clearing the pointer must not stop the image from loading and passing
    // DLLInit.
    void SetUp() override { ASSERT_EQ(image_.Error(), ""); }
    ImageUnderTest image_;
};

TEST_P(VariantImage, OffersExactlyTheRightPatterns) {
    const VariantCase &c = GetParam();
    const std::vector<const BytePattern *> carried = PatternsOf(c.game);
    if (c.hidden) {
        // Holds trivially when the game never carries the hidden pattern, such as F in hl2mp. Then
        // no entry below equals it, and all five carried patterns must match once.
        EXPECT_EQ(image_.Scan().FirstAligned(*c.hidden), nullptr);
        // A game's own pattern is still there, only off the grid.
        for (const BytePattern *pattern : carried) {
            if (pattern == c.hidden) {
                EXPECT_TRUE(image_.Scan().AnywhereAtAll(*pattern));
            }
        }
    }
    for (const BytePattern *pattern : carried) {
        if (pattern != c.hidden) {
            EXPECT_EQ(image_.Scan().CountAligned(*pattern), 1) << "pattern " << pattern->name;
        }
    }
}

TEST_P(VariantImage, TempEntsPointerIsNullOnlyInTheNullTeImage) {
    if (GetParam().hidden == &kPatternA) GTEST_SKIP() << "no pattern A to read through";
    const unsigned char *code = image_.Scan().FirstAligned(kPatternA);
    ASSERT_NE(code, nullptr);
    const uint32_t teAddress = WordAt(code + kTeAddressOffset);
    ASSERT_TRUE(image_.Scan().Contains(teAddress));
    ITempEntsSystem *tempEnts = *reinterpret_cast<ITempEntsSystem **>(teAddress);
    // Any hidden pattern other than A leaves the pointer alone. In the null-te image the code and
    // the address are still valid, and only the value stored there is null.
    if (GetParam().hidden) {
        EXPECT_NE(tempEnts, nullptr);
    } else {
        EXPECT_EQ(tempEnts, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, VariantImage, ::testing::ValuesIn(AllVariants()), VariantName);

}  // namespace
