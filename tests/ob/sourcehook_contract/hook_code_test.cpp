// The hook code our version-5 macros generate, driven by an independent test core: what its
// hook managers tell the core, the calls a hooked call makes in their order, calls past the
// hooks, recalls, references, variadic formats and manual hooks.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "macro_plugin.h"
#include "test_core.h"

namespace obcontract {

// Fresh points this at the current core's log, so lines from the game, the plug-ins and the core
// land in one sequence whose order the tests compare; TearDown clears it.
std::vector<std::string> *g_log = nullptr;

void Game::Say(int who, const char *fmt, ...) {
    char text[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    // The raw format is logged beside the text, which lets a test see whether the caller passed
    // its own format or a ready-made text.
    Note("orig Say(" + std::to_string(who) + "," + fmt + "," + text + ")");
}

}  // namespace obcontract

namespace tc {
// These operators sit in PassInfo's own namespace because gtest finds them there by
// argument-dependent lookup.
bool operator==(const PassInfo &a, const PassInfo &b) {
    return a.size == b.size && a.type == b.type && a.flags == b.flags;
}
std::ostream &operator<<(std::ostream &os, const PassInfo &p) {
    return os << "{" << p.size << "," << p.type << "," << p.flags << "}";
}
}  // namespace tc

namespace {

using namespace obcontract;
using Lines = std::vector<std::string>;

// Ordered by strength: the highest result of a call decides, and from kOverride up the handler's
// value replaces the original's.
constexpr int kIgnored = 0, kHandled = 1, kOverride = 2, kSupercede = 3;

class HookCode : public ::testing::Test {
public:
    void SetUp() override { Fresh(); }
    void TearDown() override { g_log = nullptr; }

    // A new core for the plug-ins (ids 1 and 2), with empty scripts.
    void Fresh() {
        core = std::make_unique<tc::TestCore>();
        g_log = &core->log;
        PluginA().Attach(core->Table(), 1);
        PluginB().Attach(core->Table(), 2);
        for (int n = 0; n < 8; ++n) {
            // Scripts live in the plug-ins, so a new core does not clear them; the tests here use
            // numbers below 8.
            PluginA().ScriptOf(n) = Script{};
            PluginB().ScriptOf(n) = Script{};
        }
    }
    Lines Take() {
        Lines out;
        // Swapping empties the log but keeps the vector itself, so g_log stays valid.
        out.swap(core->log);
        return out;
    }
    tc::PubFunc Pub(Decl d) { return reinterpret_cast<tc::PubFunc>(PluginA().Manager(d)); }
    static int Value(Game *g, int x) {
        // The compiler could know the exact type of game and call Value directly. Reading the
        // pointer through volatile forces the table lookup that a hook depends on.
        Game *volatile through = g;
        return through->Value(x);
    }

    std::unique_ptr<tc::TestCore> core;
    Game game;
    // Shares its table with game, so a hook on game also catches calls made on other.
    Game other;
};

// ---- what a hook manager tells the core -------------------------------------------------

struct ProtoCase {
    const char *name;
    Decl decl;
    int vtblidx;
    tc::PassInfo ret;
    std::vector<tc::PassInfo> params;  // after the marker entry
};


TEST_F(HookCode, ManagersDescribeTheSlotAndPrototypeAsMeasured) {
    const tc::PassInfo ptr{sizeof(void *), 0, 1}, flag{1, 0, 1}, none{0, 0, 0};
    const std::vector<ProtoCase> cases = {
        {"LevelInit: bool, four strings and two bools", kLevelInit, 0, flag, {ptr, ptr, ptr, ptr, flag, flag}},
        {"LevelShutdown: void, none", kLevelShutdown, 1, none, {}},
        {"ClientCommand: a reference records the referenced size", kClientCommand, 2, none,
         {ptr, {1288, 0, 2}}},
        {"Value: int(int)", kValue, 3, {4, 0, 1}, {{4, 0, 1}}},
        {"Cell: a reference return", kCell, 4, {4, 0, 2}, {{4, 0, 1}}},
        {"TraceAttack: the manual hook with its fourth parameter", kTraceAttack, 6, none,
         {{100, 0, 2}, {12, 0, 2}, ptr, ptr}},
        {"Twice: the slot of the second base's table", kTwice, 0, {4, 0, 1}, {{4, 0, 1}}},
        {"Nine: nine parameters", kNine, 7, {4, 0, 1}, std::vector<tc::PassInfo>(9, {4, 0, 1})},
    };
    for (const ProtoCase &c : cases) {
        SCOPED_TRACE(c.name);
        tc::Described d;
        // With store false the manager describes itself without becoming active.
        ASSERT_EQ(core->Query(Pub(c.decl), false, nullptr, &d), 0);
        ASSERT_TRUE(d.called);
        EXPECT_EQ(d.version, 1);
        EXPECT_EQ(d.vtbloffs, 0);
        EXPECT_EQ(d.vtblidx, c.vtblidx);
        ASSERT_NE(d.proto, nullptr);
        const tc::ProtoInfo &p = *d.proto;
        EXPECT_EQ(p.numOfParams, static_cast<int>(c.params.size()));
        EXPECT_EQ(p.ret, c.ret);
        EXPECT_EQ(p.params[0], (tc::PassInfo{1, 0, 0})) << "the marker of the V2 layout";
        // Parameter i sits at entry i + 1, after the marker: for Nine, entries 1 to 9 of ten.
        for (std::size_t i = 0; i < c.params.size(); ++i) EXPECT_EQ(p.params[i + 1], c.params[i]) << i;
        EXPECT_EQ(p.convention, 0);
        const tc::V2Info zero{};
        EXPECT_EQ(std::memcmp(&p.ret2, &zero, sizeof zero), 0);
        // Inclusive bound, because params2 has a marker entry too.
        for (int i = 0; i <= p.numOfParams; ++i) EXPECT_EQ(std::memcmp(&p.params2[i], &zero, sizeof zero), 0) << i;
        // The word the core reads: the hook class's table, whose slot 0 is the hook function.
        ASSERT_NE(d.hookfuncVfnptr, nullptr);
        EXPECT_NE(*static_cast<void **>(d.hookfuncVfnptr), nullptr);
    }
    static_assert(sizeof(void *) != 4 || sizeof(tc::ProtoInfo) == 44, "44 bytes on x86");
}

TEST_F(HookCode, AManagerRefusesACoreOfAnotherVersion) {
    struct Case {
        int iface, impl, answer;
    };
    // Columns are interface version, implementation version and the answer. The interface must be
    // 5; the implementation may be newer, so 5/6 passes and 5/4 does not.
    for (const Case &c : std::vector<Case>{{5, 5, 0}, {5, 6, 0}, {4, 5, 1}, {6, 5, 1}, {5, 4, 1}, {4, 3, 1}}) {
        SCOPED_TRACE(std::to_string(c.iface) + "/" + std::to_string(c.impl));
        core->ifaceVersion = c.iface;
        core->implVersion = c.impl;
        tc::Described d;
        EXPECT_EQ(core->Query(Pub(kValue), false, nullptr, &d), c.answer);
        EXPECT_EQ(d.called, c.answer == 0) << "a refusing manager describes nothing";
    }
}

TEST_F(HookCode, TheHookFunctionPassesTheInfoItWasLastGiven) {
    PluginA().Hook(kValue, &game, 0, false, 0);
    Take();
    Value(&game, 1);
    EXPECT_EQ(Take().front(), "SetupHookLoop(hi=stored, values)");
    // Storing null makes the hook function pass null on, although the slot is still hooked.
    core->Query(Pub(kValue), true, nullptr, nullptr);  // no longer active
    Value(&game, 1);
    EXPECT_EQ(Take().front(), "SetupHookLoop(hi=null, values)");
    // Hands the core's own info back, after which the hook function passes it again.
    core->Query(Pub(kValue), true, core->ActiveInfoOf(Pub(kValue)), nullptr);
    Value(&game, 1);
    EXPECT_EQ(Take().front(), "SetupHookLoop(hi=stored, values)");
}

// ---- adding and removing ----------------------------------------------------------------

TEST_F(HookCode, AddingPassesThePlugInModePointerOffsetAndPhase) {
    Multi multi;
    const int secondOffset = static_cast<int>(reinterpret_cast<char *>(static_cast<Second *>(&multi)) -
                                              reinterpret_cast<char *>(&multi));
    // A zero offset would let the second-base case succeed even if the offset were lost.
    ASSERT_NE(secondOffset, 0);
    struct Case {
        const char *name;
        Decl decl;
        void *target;
        int mode;
        bool post;
        int wantMode;
        void *wantIface;
        int wantOffs;
    };
    // The first word of game is its table pointer, which mode 2 takes in place of an object.
    void *table = *reinterpret_cast<void **>(&game);
    const std::vector<Case> cases = {
        {"normal", kValue, &game, 0, false, 0, &game, 0},
        {"post", kValue, &game, 0, true, 0, &game, 0},
        {"every instance of the table", kValue, &game, 1, false, 1, &game, 0},
        {"the table given", kValue, table, 2, false, 2, table, 0},
        {"a second base: the object's pointer and the offset to the base", kTwice, &multi, 0, false, 0, &multi,
         secondOffset},
        {"manual: the declared offset", kTraceAttack, &game, 0, false, 0, &game, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = core->adds.size();
        // Plug-in B is attached as id 2, so a wrong plug-in id cannot pass as the 1 of plug-in A.
        EXPECT_GT(PluginB().Hook(c.decl, c.target, 1, c.post, c.mode), 0);
        ASSERT_EQ(core->adds.size(), before + 1);
        const tc::AddCall &a = core->adds.back();
        EXPECT_EQ(a.plug, 2);
        EXPECT_EQ(a.mode, c.wantMode);
        EXPECT_EQ(a.iface, c.wantIface);
        EXPECT_EQ(a.offs, c.wantOffs);
        EXPECT_EQ(a.post, c.post);
        EXPECT_EQ(reinterpret_cast<void *>(a.pub), PluginB().Manager(c.decl));
    }
    // A method that is not virtual never reaches the core.
    const std::size_t before = core->adds.size();
    // kPlain is refused before AddHook: the result is 0 and the count of adds stays the same.
    EXPECT_EQ(PluginA().Hook(kPlain, &game, 0, false, 0), 0);
    EXPECT_EQ(core->adds.size(), before);
    // A handler of the second base sees the object's pointer.
    Take();
    // The call starts from the Second part, yet the handler must be told the address of the whole
    // object. B's script is empty, so the original's 8 comes back.
    Second *volatile s = &multi;
    EXPECT_EQ(s->Twice(4), 8);
    EXPECT_EQ(PluginB().IfaceSeen(), static_cast<void *>(&multi));
}

// Unhook succeeds when the handler number and the phase both match what was added; a mismatch in
// either leaves the stored handler in place, and Removed() does not move.
TEST_F(HookCode, RemovingComparesATemporaryHandlerAndTheCoreDeletesTheStoredOne) {
    PluginA().Hook(kValue, &game, 0, false, 0);
    EXPECT_FALSE(PluginA().Unhook(kValue, &game, 1, false)) << "another handler object";
    EXPECT_FALSE(PluginA().Unhook(kValue, &game, 0, true)) << "another phase";
    EXPECT_EQ(core->Removed(), 0);
    EXPECT_TRUE(PluginA().Unhook(kValue, &game, 0, false));
    EXPECT_EQ(core->Removed(), 1);
    // A static handler.
    PluginA().Hook(kLevelShutdown, &game, 0, false, 0);
    Take();
    Game *volatile g = &game;
    g->LevelShutdown();
    // Entry 0 is SetupHookLoop and entry 1 is GetNext, so the handler's own line has index 2.
    EXPECT_EQ(Take()[2], "A:static LevelShutdown()");
    EXPECT_TRUE(PluginA().Unhook(kLevelShutdown, &game, 0, false));
    EXPECT_EQ(core->Removed(), 2);
}

TEST_F(HookCode, ReconfiguringAManualHookRemovesItsManagerFirst) {
    PluginA().Hook(kTraceAttack, &game, 0, false, 0);
    PluginA().ReconfigureTraceAttack(7);
    ASSERT_EQ(core->removeHookManager.size(), 1u);
    EXPECT_EQ(core->removeHookManager[0], PluginA().Manager(kTraceAttack));
    // Removing the manager also removes the handler that was hooked through it.
    EXPECT_EQ(core->Removed(), 1);
    tc::Described d;
    core->Query(Pub(kTraceAttack), false, nullptr, &d);
    EXPECT_EQ(d.vtblidx, 7);
    // Puts the slot back to 6, because the declaration outlives this test's core and other tests
    // expect 6.
    PluginA().ReconfigureTraceAttack(6);
}

// ---- the calls of a hooked call ---------------------------------------------------------

struct OrderCase {
    // scripts and post are parallel: entry n configures handler n, and a nonzero post[n] hooks it
    // in the post phase. Logs and results are for Value(3), whose original returns 30.
    const char *name;
    std::vector<Script> scripts;  // one per handler; post handlers are those with value < 0
    std::vector<int> post;        // which handlers are post
    bool second;                  // handler 1 belongs to plug-in B
    bool refuseOriginal;
    int expected;
    Lines expectedLog;
};

// How the expected logs read: the first GetNext -> null closes the pre phase and the second the
// post phase, with the original between them. GetOverrideRetPtr follows SetRes when the result is
// 2 or 3, to store the value, and comes once more at the end to return it; otherwise the end reads
// GetOrigRetPtr.
TEST_F(HookCode, AHookedCallMakesTheProtocolsCallsInOrder) {
    const std::vector<OrderCase> cases = {
        {"a pre handler that ignores",
         {{kIgnored, 0}}, {0}, false, false, 30,
         {"SetupHookLoop(hi=stored, values)", "GetNext -> h1", "A:h0 Value(3)", "SetRes(0)", "GetNext -> null",
          "ShouldCallOrig -> true", "orig Value(3)", "GetNext -> null", "GetOrigRetPtr", "EndContext"}},
        {"override: the value goes through the context's override pointer, both ways",
         {{kOverride, 7}}, {0}, false, false, 7,
         {"SetupHookLoop(hi=stored, values)", "GetNext -> h1", "A:h0 Value(3)", "SetRes(2)", "GetOverrideRetPtr",
          "GetNext -> null", "ShouldCallOrig -> true", "orig Value(3)", "GetNext -> null", "GetOverrideRetPtr",
          "EndContext"}},
        {"supercede: the core is not asked about the original",
         {{kSupercede, 7}}, {0}, false, false, 7,
         {"SetupHookLoop(hi=stored, values)", "GetNext -> h1", "A:h0 Value(3)", "SetRes(3)", "GetOverrideRetPtr",
          "GetNext -> null", "GetNext -> null", "GetOverrideRetPtr", "EndContext"}},
        {"a post handler",
         {{kHandled, 0}}, {1}, false, false, 30,
         {"SetupHookLoop(hi=stored, values)", "GetNext -> null", "ShouldCallOrig -> true", "orig Value(3)",
          "GetNext -> h1", "A:h0 Value(3)", "SetRes(1)", "GetNext -> null", "GetOrigRetPtr", "EndContext"}},
        {"the core refuses the original: the default value",
         {{kIgnored, 0}}, {0}, false, true, 0,
         {"SetupHookLoop(hi=stored, values)", "GetNext -> h1", "A:h0 Value(3)", "SetRes(0)", "GetNext -> null",
          "ShouldCallOrig -> false", "GetNext -> null", "GetOrigRetPtr", "EndContext"}},
        {"the active plug-in's hook function runs the other plug-in's handler through its Call",
         {{kIgnored, 0}, {kOverride, 8}}, {0, 0}, true, false, 8,
         {"SetupHookLoop(hi=stored, values)", "GetNext -> h1", "A:h0 Value(3)", "SetRes(0)", "GetNext -> h2",
          "B:h1 Value(3)", "SetRes(2)", "GetOverrideRetPtr", "GetNext -> null", "ShouldCallOrig -> true",
          "orig Value(3)", "GetNext -> null", "GetOverrideRetPtr", "EndContext"}},
    };
    for (const OrderCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Handlers of the previous case would otherwise still be hooked and show up in this log.
        Fresh();
        core->refuseOriginal = c.refuseOriginal;
        for (std::size_t n = 0; n < c.scripts.size(); ++n) {
            MacroPlugin &p = (n == 1 && c.second) ? PluginB() : PluginA();
            p.ScriptOf(static_cast<int>(n)) = c.scripts[n];
            EXPECT_GT(p.Hook(kValue, &game, static_cast<int>(n), c.post[n] != 0, 0), 0);
        }
        // Drops what hooking itself logged, so the comparison starts at SetupHookLoop.
        Take();
        EXPECT_EQ(Value(&game, 3), c.expected);
        EXPECT_EQ(Take(), c.expectedLog);
    }
}

// A handler object made by some other plug-in's code: only its three slots are known.
class ForeignValue final : public tc::Delegate {
public:
    bool IsEqual(tc::Delegate *) override { return false; }
    // Does nothing because the test creates the object as a local, which must not be deleted.
    void DeleteThis() override {}
    virtual int Call(int x) {  // slot 2
        Note("foreign Value(" + std::to_string(x) + ")");
        return 0;
    }

private:
    int layout_[4] = {-1, -1, -1, -1};  // nothing like our own handler objects' data
};

TEST_F(HookCode, AnotherPlugInsHandlerIsCalledThroughItsSlotTwoNeverByItsLayout) {
    PluginA().Hook(kValue, &game, 0, false, 0);
    ForeignValue foreign;
    // Added as plug-in 3 but under plug-in A's manager, so A's hook function is the one that must
    // call it.
    EXPECT_GT(core->AddHook(3, 0, &game, 0, Pub(kValue), &foreign, false), 0);
    Take();
    EXPECT_EQ(Value(&game, 3), 30);
    EXPECT_EQ(Take(), (Lines{"SetupHookLoop(hi=stored, values)", "GetNext -> h1", "A:h0 Value(3)", "SetRes(0)",
                             "GetNext -> h2", "foreign Value(3)", "GetNext -> null", "ShouldCallOrig -> true",
                             "orig Value(3)", "GetNext -> null", "GetOrigRetPtr", "EndContext"}));
}

// Both instances share one table, so the call on other enters the hook function, which is given no
// handlers and runs the original. The log of a void method has no line for a return pointer.
TEST_F(HookCode, AnInstanceWithoutHooksStillGoesThroughTheCore) {
    PluginA().Hook(kValue, &game, 0, false, 0);
    Take();
    EXPECT_EQ(Value(&other, 3), 30);
    EXPECT_EQ(Take(), (Lines{"SetupHookLoop(hi=stored, values)", "GetNext -> null", "ShouldCallOrig -> true",
                             "orig Value(3)", "GetNext -> null", "GetOrigRetPtr", "EndContext"}));
    Game *volatile g = &other;
    PluginA().Hook(kClientCommand, &game, 0, false, 0);
    Take();
    CommandLike cmd{};
    std::strcpy(cmd.bytes, "say hi");
    g->ClientCommand(nullptr, cmd);
    EXPECT_EQ(Take(), (Lines{"SetupHookLoop(hi=stored, void)", "GetNext -> null", "ShouldCallOrig -> true",
                             "orig ClientCommand(say hi)", "GetNext -> null", "EndContext"}));
}

TEST_F(HookCode, CallingPastTheHooksIgnoresThemThroughTheCore) {
    EXPECT_EQ(PluginA().CallValue(&game, 3), 30);
    EXPECT_EQ(Take(), (Lines{"SetIgnoreHooks", "orig Value(3)", "ResetIgnoreHooks"})) << "an unhooked slot";
    // A script that would return 1 makes the difference visible: 30 means the handler was skipped,
    // 1 that it ran.
    PluginA().ScriptOf(0) = {kSupercede, 1};
    PluginA().Hook(kValue, &game, 0, false, 0);
    Take();
    // Ignoring does not bypass the hook function. It still goes through the whole protocol, but
    // the core hands out no handlers.
    const Lines measured = {"SetIgnoreHooks", "SetupHookLoop(hi=stored, values)", "GetNext -> null",
                            "ShouldCallOrig -> true", "orig Value(3)", "GetNext -> null", "GetOrigRetPtr",
                            "EndContext", "ResetIgnoreHooks"};
    EXPECT_EQ(PluginA().CallValue(&game, 3), 30);
    EXPECT_EQ(Take(), measured);
    EXPECT_EQ(PluginB().CallManualValue(&game, 3), 30) << "SH_MCALL on the same slot";
    EXPECT_EQ(Take(), measured);
    EXPECT_EQ(Value(&game, 3), 1) << "the next ordinary call is hooked again";
}

// ---- recalls, references, variadic formats, manual hooks --------------------------------

TEST_F(HookCode, ARecallSetsTheResultRecallsAndReturnsTheRecalledValue) {
    // Handler 0 recalls Value(3) with 50, whose original gives 500. Overriding with 9 wins over
    // that, while ignoring lets 500 through.
    struct Case {
        const char *name;
        Decl decl;
        int result;
        int expected;
    };
    for (const Case &c : std::vector<Case>{{"interface hook, overriding", kValue, kOverride, 9},
                                           {"interface hook, ignoring", kValue, kIgnored, 500},
                                           {"manual hook, overriding", kManualValue, kOverride, 9}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        PluginA().ScriptOf(0) = {c.result, 9, 50};
        PluginA().Hook(c.decl, &game, 0, false, 0);
        // Comes after A's handler, so it must run inside the recalled call and see 50, not 3.
        PluginB().Hook(kValue, &game, 1, false, 0);
        Take();
        EXPECT_EQ(Value(&game, 3), c.expected);
        // The manual declaration hooks the same slot and differs here in the name its handler
        // logs.
        const std::string name = c.decl == kValue ? "Value" : "ManualValue";
        Lines expected = {"SetupHookLoop(hi=stored, values)", "GetNext -> h1", "A:h0 " + name + "(3)",
                          "SetRes(" + std::to_string(c.result) + ")", "DoRecall"};
        // The override is stored before the recalled call, and just for a result of 2 or more.
        if (c.result >= kOverride) expected.push_back("SH GetOverrideRetPtr");
        // The inner call resumes after h1 and starts with h2, so the recalling handler does not
        // run twice. SetRes(3) precedes it and keeps the outer call from running the original
        // again.
        for (const char *line :
             {"SetRes(3)", "SetupHookLoop(hi=stored, values)", "GetNext -> h2", "B:h1 Value(50)", "SetRes(0)",
              "GetNext -> null", "ShouldCallOrig -> true", "orig Value(50)", "GetNext -> null"})
            expected.push_back(line);
        expected.push_back(c.result >= kOverride ? "GetOverrideRetPtr" : "GetOrigRetPtr");
        // The inner loop ends, then the outer one stores the returned value as its override, finds
        // no more handlers in either phase and returns that value without asking ShouldCallOrig.
        for (const char *line : {"EndContext", "GetOverrideRetPtr", "GetNext -> null", "GetNext -> null",
                                 "GetOverrideRetPtr", "EndContext"})
            expected.push_back(line);
        EXPECT_EQ(Take(), expected);
    }
}

TEST_F(HookCode, NineParametersReachTheHandlerInOrder) {
    PluginA().Hook(kNine, &game, 0, false, 0);
    Game *volatile g = &game;
    // Nine different digits, so a swapped or lost argument would show in the result.
    EXPECT_EQ(g->Nine(1, 2, 3, 4, 5, 6, 7, 8, 9), 123456789);
}

TEST_F(HookCode, AReferenceReturnIsCarriedAsAPointer) {
    PluginA().ScriptOf(0) = {kIgnored, 0};
    PluginA().Hook(kCell, &game, 0, true, 0);
    Game *volatile g = &game;
    // Addresses are compared, not values, so a returned copy would fail.
    EXPECT_EQ(&g->Cell(1), &game.cells[1]);
    EXPECT_EQ(PluginA().OrigCellSeen(), &game.cells[1]) << "META_RESULT_ORIG_RET(int &) in a post handler";
    // Handler 0, in the post phase, still sees the game's own cell below, because an override does
    // not stop the original.
    PluginA().ScriptOf(1) = {kOverride, 2};
    PluginA().Hook(kCell, &game, 1, false, 0);
    EXPECT_EQ(&g->Cell(3), PluginA().Cells() + 2);
    EXPECT_EQ(PluginA().OrigCellSeen(), &game.cells[3]);
    EXPECT_EQ(&PluginA().CallCell(&game, 0), &game.cells[0]) << "SH_CALL of a reference return";
}

TEST_F(HookCode, AVariadicHookFormatsOnceAndCallsTheOriginalWithTheText) {
    PluginA().Hook(kSay, &game, 0, false, 0);
    Take();
    Game *volatile g = &game;
    g->Say(3, "n=%d %s", 5, "x");
    EXPECT_EQ(Take(), (Lines{"SetupHookLoop(hi=stored, void)", "GetNext -> h1", "A:h0 Say(3,n=5 x)", "SetRes(0)",
                             "GetNext -> null", "ShouldCallOrig -> true", "orig Say(3,%s,n=5 x)", "GetNext -> null",
                             "EndContext"}));
}

TEST_F(HookCode, AFourParameterManualHookRunsWithItsParametersAndPointer) {
    // Handler 1 later reports 0, but the highest result counts: ShouldCallOrig is missing from the
    // log and the original does not run.
    PluginA().ScriptOf(0) = {kSupercede, 0};
    PluginA().Hook(kTraceAttack, &game, 0, false, 0);
    PluginB().Hook(kTraceAttack, &game, 1, false, 0);
    Take();
    DamageLike dmg{};
    std::strcpy(dmg.bytes, "burn");
    VectorLike dir{3, 0, 0};
    int accumulator = 0;
    Game *volatile g = &game;
    g->TraceAttack(dmg, dir, nullptr, &accumulator);
    EXPECT_EQ(Take(), (Lines{"SetupHookLoop(hi=stored, void)", "GetNext -> h1", "A:h0 TraceAttack(burn,3,acc)",
                             "SetRes(3)", "GetNext -> h2", "B:h1 TraceAttack(burn,3,acc)", "SetRes(0)",
                             "GetNext -> null", "GetNext -> null", "EndContext"}));
    EXPECT_EQ(PluginB().IfaceSeen(), static_cast<void *>(&game));
}

}  // namespace
