// The hook core as plug-ins see it. This file plays a plug-in: it owns the SourceHook globals,
// declares hooks on ICalc and checks, through real calls on patched tables, what runs and what
// comes back. other_plugin.cpp is a second plug-in with its own globals and thunk.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "calc.h"
#include "host/sourcehook/hook_core.h"
#include "other_plugin.h"
#include "page_protection.h"
#include "sourcehook/sourcehook.h"

// The SH_ and META_ macros reach the core through this global by name. SetUp points it at the
// fixture's core and TearDown clears it, because that core dies with the fixture.
SourceHook::ISourceHook *g_SHPtr = nullptr;
PluginId g_PLID = 0;

// Return type comes before the parameter types, and the digit in the macro name is the parameter
// count. Peek is a const method, so const stands where the others put SH_NOATTRIB. The void method
// Note needs the _void form, which takes no return type.
SH_DECL_HOOK2(ICalc, Add, SH_NOATTRIB, 0, int, int, int);
SH_DECL_HOOK1_void(ICalc, Note, SH_NOATTRIB, 0, const char *);
SH_DECL_HOOK0(ICalc, Peek, const, 0, int);
SH_DECL_HOOK4(ICalc, Mix, SH_NOATTRIB, 0, Sample, float, const Vec3 &, long long, const char *);
// Where this one sits in the table is only known at run time.
SH_DECL_MANUALHOOK1_void(Note_manual, 0, 0, 0, const char *);

namespace simhost {
// Has to live in HookInfo's own namespace: std::vector's comparison finds it by argument-dependent
// lookup, which would not look in the anonymous namespace below.
bool operator==(const HookInfo &x, const HookInfo &y) {
    return x.instance == y.instance && x.vtableIndex == y.vtableIndex && x.method == y.method && x.post == y.post &&
           x.owner == y.owner;
}
// GoogleTest finds this by the same lookup and uses it when an EXPECT_EQ on hook lists fails, so
// the message shows readable fields instead of raw bytes.
void PrintTo(const HookInfo &h, std::ostream *os) {
    *os << "{" << h.instance << ", slot " << h.vtableIndex << ", " << h.method << (h.post ? ", post" : ", pre")
        << ", plug-in " << h.owner << "}";
}
}  // namespace simhost

namespace {

using simhost::HookInfo;
using Strings = std::vector<std::string>;

// Owner ids for the two plug-ins. They must differ, since pausing and forced removal pick hooks by
// owner.
constexpr int kPlugin = 1;
constexpr int kOther = 2;
// Position of ICalc::Note in the table, the same slot that the forced removal test expects the
// core to report for it.
constexpr int kNoteSlot = 1;

// Relies on the ABI storing the table pointer in the first word of the ICalc object. The result is
// the live table shared by all Calc objects, not a copy, so a patch made by the core shows up
// through it at once.
void **TableOf(ICalc *calc) { return *reinterpret_cast<void ***>(calc); }

// Writes who it ran for.
struct Recorder {
    // META_IFACEPTR names the object being called, which lets one Recorder serve hooks on both a
    // and b and still tell them apart in the log. The 0 is only there to satisfy the return type,
    // as an ignored result does not supply the call's value.
    int Add(int, int) {
        Log().push_back("pre " + META_IFACEPTR(Calc)->Name());
        RETURN_META_VALUE(MRES_IGNORED, 0);
    }
    void Note(const char *text) {
        Log().push_back("note " + META_IFACEPTR(Calc)->Name() + " " + text);
        RETURN_META(MRES_IGNORED);
    }
};

// The macro both records the result with the core and returns 42 in the ordinary way, so a direct
// call outside any hook also yields 42.
int Supersede42(int, int) { RETURN_META_VALUE(MRES_SUPERCEDE, 42); }

class HookCoreTest : public ::testing::Test {
protected:
    // The fixture, and so the core, is new for each test, but the globals and the log outlive it
    // and must be set again. The table is copied before the test adds a hook, so originals holds
    // the entries that must be back at the end.
    void SetUp() override {
        g_SHPtr = core.Api();
        g_PLID = kPlugin;
        other_plugin::Load(core.Api(), kOther);
        Log().clear();
        for (int i = 0; i < 4; ++i) originals[i] = TableOf(&a)[i];
    }
    // The table belongs to the class and is shared across tests, so a patch left behind would
    // carry over into the next test. Hooks of both plug-ins go first, and only then are the
    // entries compared with the saved ones.
    void TearDown() override {
        core.RemoveAllHooksOf(kPlugin);
        core.RemoveAllHooksOf(kOther);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(TableOf(&a)[i], originals[i]) << "table entry " << i;
        EXPECT_EQ(core.CallDepth(), 0);
        g_SHPtr = nullptr;
    }
    // A hook takes effect only when the call reads the table. A compiler that can see the object's
    // exact type may bind a virtual call directly and pass the patched entry by.
    static int Add(Calc &calc, int x, int y) { return Opaque(&calc)->Add(x, y); }
    // Empties the log as it returns it, so an expectation covers just the calls made since the
    // previous take.
    Strings TakeLog() {
        Strings out = Log();
        Log().clear();
        return out;
    }

    simhost::HookCore core;
    // Two objects of one class share one table, which is what lets the tests tell hooking an
    // instance from patching an entry. The values differ so that Peek shows which object answered:
    // 10 for a, 20 for b.
    Calc a{"a", 10};
    Calc b{"b", 20};
    void *originals[4] = {};
};

TEST_F(HookCoreTest, HookPatchesTheSharedTableButRunsOnlyForItsInstance) {
    Recorder rec;
    void **table = TableOf(&a);
    ASSERT_EQ(TableOf(&b), table);
    // Read before the first patch. The core must leave the page's protection as it found it, both
    // after writing the thunk and after restoring the entry.
    const long protection = PageProtection(&table[0]);

    ASSERT_TRUE(SH_ADD_HOOK_MEMFUNC(ICalc, Add, &a, &rec, &Recorder::Add, false));
    EXPECT_NE(table[0], originals[0]);
    EXPECT_EQ(PageProtection(&table[0]), protection);
    // Both calls now enter through the patched entry 0. Only a has a handler, so "pre a" is logged
    // while b goes straight on to its original.
    EXPECT_EQ(Add(a, 2, 3), 5);
    EXPECT_EQ(Add(b, 4, 5), 9);
    EXPECT_EQ(TakeLog(), (Strings{"pre a", "a.Add", "b.Add"}));
    EXPECT_EQ(core.ListHooks(), (std::vector<HookInfo>{{&a, 0, "ICalc::Add", false, kPlugin}}));

    // The entry stays patched while any instance keeps a hook; the last removal puts it back.
    ASSERT_TRUE(SH_ADD_HOOK_MEMFUNC(ICalc, Add, &b, &rec, &Recorder::Add, false));
    EXPECT_TRUE(SH_REMOVE_HOOK_MEMFUNC(ICalc, Add, &a, &rec, &Recorder::Add, false));
    EXPECT_NE(table[0], originals[0]);
    // Only b is hooked now, yet a still passes through the thunk. Each sum is 2, so the total is
    // 4, and the log shows a handler for b alone.
    EXPECT_EQ(Add(a, 1, 1) + Add(b, 1, 1), 4);
    EXPECT_EQ(TakeLog(), (Strings{"a.Add", "pre b", "b.Add"}));
    EXPECT_TRUE(SH_REMOVE_HOOK_MEMFUNC(ICalc, Add, &b, &rec, &Recorder::Add, false));
    EXPECT_EQ(table[0], originals[0]);
    EXPECT_EQ(PageProtection(&table[0]), protection);
    EXPECT_TRUE(core.ListHooks().empty());
}

TEST_F(HookCoreTest, RefusesWhatItCannotHookAndIgnoresResultsOutsideHookedCalls) {
    Recorder rec, otherRec;
    // The cast gives the null pointer the interface type that the macro expects. Adding must
    // report failure instead of reading a table through it.
    EXPECT_FALSE(SH_ADD_HOOK_MEMFUNC(ICalc, Add, static_cast<ICalc *>(nullptr), &rec, &Recorder::Add, false));
    EXPECT_FALSE(SH_REMOVE_HOOK_MEMFUNC(ICalc, Add, &a, &rec, &Recorder::Add, false));

    ASSERT_TRUE(SH_ADD_HOOK_MEMFUNC(ICalc, Add, &a, &rec, &Recorder::Add, false));
    // A hook is identified by instance, phase and handler together, and for member functions the
    // handler includes the object. The attempts below each differ from the existing hook in one of
    // these, so none may remove it.
    EXPECT_FALSE(SH_ADD_HOOK_MEMFUNC(ICalc, Add, &a, &rec, &Recorder::Add, false));      // twice
    EXPECT_FALSE(SH_REMOVE_HOOK_MEMFUNC(ICalc, Add, &a, &rec, &Recorder::Add, true));    // other phase
    EXPECT_FALSE(SH_REMOVE_HOOK_MEMFUNC(ICalc, Add, &b, &rec, &Recorder::Add, false));   // other instance
    EXPECT_FALSE(SH_REMOVE_HOOK_MEMFUNC(ICalc, Add, &a, &otherRec, &Recorder::Add, false));
    EXPECT_FALSE(SH_REMOVE_HOOK_STATICFUNC(ICalc, Add, &a, Supersede42, false));

    // A handler called directly, as plug-ins do at a late load, changes no call.
    EXPECT_EQ(Supersede42(1, 2), 42);
    // With no hooked call in progress there is no current instance, so a handler called directly
    // has to cope with null here.
    EXPECT_EQ(META_IFACEPTR(Calc), nullptr);
    // The supersede set by the direct call above must not linger. If it did, this call could skip
    // the original or return 42 instead of 5.
    EXPECT_EQ(Add(a, 2, 3), 5);

    // Only the plug-in's pointer is taken away; the core and its one hook live on. The macros must
    // fail quietly on null, and the final count of 1 shows that neither the refused adds nor the
    // refused removals changed the list.
    SourceHook::ISourceHook *core_ = g_SHPtr;
    g_SHPtr = nullptr;  // before Load gave the plug-in its core
    EXPECT_FALSE(SH_ADD_HOOK_STATICFUNC(ICalc, Add, &a, Supersede42, false));
    EXPECT_EQ(Supersede42(1, 2), 42);
    g_SHPtr = core_;
    EXPECT_EQ(core.ListHooks().size(), 1u);
}

// A handler that follows a script: what it writes, the result it sets, the value it returns.
struct Step {
    const char *name;
    bool post;
    int res;  // 0: sets no result at all
    int value;
};

// Sets its result and returns its value in separate steps, unlike RETURN_META_VALUE, so a step
// with res 0 can return a value without ever having set a result.
struct Scripted {
    Step step;
    int Add(int, int) {
        std::string line = step.name;
        // After a supersede the original has not run and has no return value to read, so such a
        // post handler logs its bare name.
        if (step.post && META_RESULT_STATUS != MRES_SUPERCEDE)
            line += " orig=" + std::to_string(META_RESULT_ORIG_RET(int));
        Log().push_back(line);
        if (step.res) SET_META_RESULT(static_cast<META_RES>(step.res));
        return step.value;
    }
};

TEST_F(HookCoreTest, ResultsDecideWhetherTheOriginalRunsAndWhatTheCallReturns) {
    struct Case {
        const char *what;
        std::vector<Step> steps;  // added in this order
        int returned;
        Strings ran;
    };
    // The original gives 2 + 3 = 5. A post handler's "orig=" shows that value even when a pre
    // handler has overridden the call: with an override of 7 the log says orig=5 while the caller
    // receives 7.
    const Case cases[] = {
        {"ignored handlers leave the call alone",
         {{"pre", false, MRES_IGNORED, 100}, {"post", true, MRES_IGNORED, 200}}, 5, {"pre", "a.Add", "post orig=5"}},
        {"a handler that sets no result counts as ignored", {{"pre", false, 0, 100}}, 5, {"pre", "a.Add"}},
        {"handled changes nothing in the call", {{"pre", false, MRES_HANDLED, 100}}, 5, {"pre", "a.Add"}},
        {"override keeps the original but replaces its value",
         {{"pre", false, MRES_OVERRIDE, 7}, {"post", true, MRES_IGNORED, 0}}, 7, {"pre", "a.Add", "post orig=5"}},
        {"supersede skips the original; post handlers still run",
         {{"pre", false, MRES_SUPERCEDE, 9}, {"post", true, MRES_IGNORED, 0}}, 9, {"pre", "post"}},
        {"pre handlers run before the original and post ones after it, each in adding order",
         {{"post1", true, MRES_IGNORED, 0}, {"pre1", false, MRES_IGNORED, 0}, {"post2", true, MRES_IGNORED, 0},
          {"pre2", false, MRES_IGNORED, 0}},
         5, {"pre1", "pre2", "a.Add", "post1 orig=5", "post2 orig=5"}},
        {"the highest result carries the value",
         {{"pre", false, MRES_SUPERCEDE, 9}, {"post", true, MRES_OVERRIDE, 11}}, 9, {"pre", "post"}},
        {"among equal results the later value wins",
         {{"pre1", false, MRES_OVERRIDE, 7}, {"pre2", false, MRES_OVERRIDE, 8}}, 8, {"pre1", "pre2", "a.Add"}},
        {"a post handler can override the original's value", {{"post", true, MRES_OVERRIDE, 11}}, 11,
         {"a.Add", "post orig=5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Filled completely before any hook is added, because the hooks keep the addresses of
        // these elements and a later push_back could move them.
        std::vector<Scripted> handlers;
        for (const Step &s : c.steps) handlers.push_back(Scripted{s});
        for (Scripted &h : handlers) ASSERT_TRUE(SH_ADD_HOOK_MEMFUNC(ICalc, Add, &a, &h, &Scripted::Add, h.step.post));
        EXPECT_EQ(Add(a, 2, 3), c.returned);
        EXPECT_EQ(TakeLog(), c.ran);
        // The handlers die at the end of this pass, so their hooks must be gone by then. The phase
        // has to match the one used for adding or the removal would fail.
        for (Scripted &h : handlers) EXPECT_TRUE(SH_REMOVE_HOOK_MEMFUNC(ICalc, Add, &a, &h, &Scripted::Add, h.step.post));
        EXPECT_EQ(TableOf(&a)[0], originals[0]);
    }
}

// Sees every argument, and may answer in the original's place.
struct MixWatcher {
    float f = 0;
    Vec3 v{};
    long long big = 0;
    std::string tag;
    bool supersede = false;
    Sample replacement{-1.0, -2, "stub"};

    // Copies what it is given, the text included, so the test can check the arguments after the
    // call has returned.
    Sample Mix(float f_, const Vec3 &v_, long long big_, const char *tag_) {
        f = f_;
        v = v_;
        big = big_;
        tag = tag_;
        if (supersede) RETURN_META_VALUE(MRES_SUPERCEDE, replacement);
        RETURN_META_VALUE(MRES_IGNORED, Sample{});
    }
    // Meant for the post phase, where the original's value exists. For a that is 10, so the call
    // returns 11.
    int PeekPlusOne() { RETURN_META_VALUE(MRES_OVERRIDE, META_RESULT_ORIG_RET(int) + 1); }
};

TEST_F(HookCoreTest, ThunkPassesArgumentsAndReturnValuesOfEveryKind) {
    MixWatcher watcher;
    ASSERT_TRUE(SH_ADD_HOOK_MEMFUNC(ICalc, Mix, &a, &watcher, &MixWatcher::Mix, false));
    ASSERT_TRUE(SH_ADD_HOOK_MEMFUNC(ICalc, Peek, &a, &watcher, &MixWatcher::PeekPlusOne, true));

    const Vec3 v{1.0f, 2.0f, 3.0f};
    // Does not fit in 32 bits: if the thunk cut it down, only 3 would be left.
    const long long big = (1LL << 40) + 3;
    Sample s = Opaque(&a)->Mix(0.5f, v, big, "blood");
    // The original adds the float to the three components: 0.5 + 1 + 2 + 3 = 6.5. The watcher saw
    // the same arguments and its empty Sample was dropped.
    EXPECT_EQ(s.sum, 6.5);
    EXPECT_EQ(s.big, big);
    EXPECT_STREQ(s.tag, "blood");
    EXPECT_EQ(watcher.f, 0.5f);
    EXPECT_EQ(watcher.v.z, 3.0f);
    EXPECT_EQ(watcher.big, big);
    EXPECT_EQ(watcher.tag, "blood");

    watcher.supersede = true;
    s = Opaque(&a)->Mix(0.5f, v, big, "gib");
    // These values come from the watcher's replacement. The original is skipped this time, which
    // is why the log at the end holds a.Mix once for two calls.
    EXPECT_EQ(s.sum, -1.0);
    EXPECT_EQ(s.big, -2);
    EXPECT_STREQ(s.tag, "stub");
    EXPECT_EQ(watcher.tag, "gib");

    // A const method; the other instance on the same table is untouched.
    EXPECT_EQ(Opaque(&a)->Peek(), 11);
    EXPECT_EQ(Opaque(&b)->Peek(), 20);
    EXPECT_EQ(TakeLog(), (Strings{"a.Mix", "a.Peek", "b.Peek"}));
}

TEST_F(HookCoreTest, CallClassCallsTheOriginalPastEveryHook) {
    // Obtained before any hook exists and used after two have been added, so it must still reach
    // the original once the entry is patched.
    auto *cc = SH_GET_CALLCLASS(&a);
    ASSERT_NE(cc, nullptr);
    ASSERT_TRUE(SH_ADD_HOOK_STATICFUNC(ICalc, Add, &a, Supersede42, false));
    ASSERT_TRUE(other_plugin::HookAdd(&a, true));
    // The supersede keeps a.Add from running, but the other plug-in's post handler still runs and
    // leaves the single log line.
    EXPECT_EQ(Add(a, 2, 3), 42);
    EXPECT_EQ(TakeLog(), (Strings{"other a"}));

    // Gives 5 where the normal call gave 42, and neither handler logs or changes anything.
    EXPECT_EQ(SH_CALL(cc, &ICalc::Add)(2, 3), 5);
    EXPECT_EQ(TakeLog(), (Strings{"a.Add"}));

    // Unhooked functions are called as the table holds them.
    EXPECT_EQ(SH_CALL(cc, &ICalc::Peek)(), 10);
    // 1 + 1 + 1 + 1 = 4, so the float and the vector arrive intact on this path too.
    const Sample s = SH_CALL(cc, &ICalc::Mix)(1.0f, Vec3{1.0f, 1.0f, 1.0f}, 7, "cc");
    EXPECT_EQ(s.sum, 4.0);
    EXPECT_STREQ(s.tag, "cc");
    EXPECT_EQ(TakeLog(), (Strings{"a.Peek", "a.Mix"}));
    SH_RELEASE_CALLCLASS(cc);
}

// Changes the hooks of the very call it runs in.
struct Juggler {
    bool removedSelf = false, removedSecond = false, removedPost = false, addedThird = false;
    // Removes itself while still running, then one pre and one post handler that have not had
    // their turn, and adds a new one. The outcomes are kept in flags so the test can check them
    // after the call.
    int First(int, int) {
        Log().push_back("first");
        ICalc *self = META_IFACEPTR(ICalc);
        removedSelf = SH_REMOVE_HOOK_MEMFUNC(ICalc, Add, self, this, &Juggler::First, false);
        removedSecond = SH_REMOVE_HOOK_MEMFUNC(ICalc, Add, self, this, &Juggler::Second, false);
        removedPost = SH_REMOVE_HOOK_MEMFUNC(ICalc, Add, self, this, &Juggler::Post, true);
        addedThird = SH_ADD_HOOK_MEMFUNC(ICalc, Add, self, this, &Juggler::Third, false);
        RETURN_META_VALUE(MRES_IGNORED, 0);
    }
    int Second(int, int) {
        Log().push_back("second");
        RETURN_META_VALUE(MRES_IGNORED, 0);
    }
    int Third(int, int) {
        Log().push_back("third");
        RETURN_META_VALUE(MRES_IGNORED, 0);
    }
    int Post(int, int) {
        Log().push_back("post");
        RETURN_META_VALUE(MRES_IGNORED, 0);
    }
};

TEST_F(HookCoreTest, HandlersAddAndRemoveHooksDuringTheCall) {
    Juggler j;
    ASSERT_TRUE(SH_ADD_HOOK_MEMFUNC(ICalc, Add, &a, &j, &Juggler::First, false));
    ASSERT_TRUE(SH_ADD_HOOK_MEMFUNC(ICalc, Add, &a, &j, &Juggler::Second, false));
    ASSERT_TRUE(SH_ADD_HOOK_MEMFUNC(ICalc, Add, &a, &j, &Juggler::Post, true));

    // Removed hooks that had not run yet stay silent; the added one waits for the next call.
    EXPECT_EQ(Add(a, 2, 3), 5);
    EXPECT_TRUE(j.removedSelf && j.removedSecond && j.removedPost && j.addedThird);
    EXPECT_EQ(TakeLog(), (Strings{"first", "a.Add"}));
    // The listing does not say which handler a hook has; the single entry is Third, as the next
    // call's log confirms.
    EXPECT_EQ(core.ListHooks(), (std::vector<HookInfo>{{&a, 0, "ICalc::Add", false, kPlugin}}));

    EXPECT_EQ(Add(a, 2, 3), 5);
    EXPECT_EQ(TakeLog(), (Strings{"third", "a.Add"}));
    EXPECT_TRUE(SH_REMOVE_HOOK_MEMFUNC(ICalc, Add, &a, &j, &Juggler::Third, false));
    EXPECT_EQ(TableOf(&a)[0], originals[0]);
}

// On a, sets its own result, then makes a hooked call on b whose handler (this same one)
// supersedes; afterwards a's call must still see its own state.
struct Nester {
    simhost::HookCore *core;
    Calc *inner;
    int Add(int, int) {
        Calc *self = META_IFACEPTR(Calc);
        if (self != inner) {
            // Set before the inner call on purpose. If the two calls shared state, the inner
            // supersede would overwrite this override and a's original would be skipped.
            SET_META_RESULT(MRES_OVERRIDE);
            const int got = Opaque(inner)->Add(1, 1);
            Log().push_back("outer on " + META_IFACEPTR(Calc)->Name() + " got " + std::to_string(got) + " status " +
                            std::to_string(META_RESULT_STATUS) + " previous " + std::to_string(META_RESULT_PREVIOUS));
            // Returned plainly, since the result was set above. As an override it replaces the 5
            // from a.Add, which still runs.
            return 50;
        }
        // The outer call on a is still open at this point, so the depth is 2.
        Log().push_back("inner on " + self->Name() + " depth " + std::to_string(core->CallDepth()));
        RETURN_META_VALUE(MRES_SUPERCEDE, 77);
    }
};

TEST_F(HookCoreTest, NestedHookedCallsKeepTheirOwnMetaState) {
    Scripted handled{{"handled", false, MRES_HANDLED, 0}};
    Nester nester{&core, &b};
    // Runs ahead of the nester, so the outer call already has an earlier handler's result for the
    // nester to read back after the inner call.
    ASSERT_TRUE(SH_ADD_HOOK_MEMFUNC(ICalc, Add, &a, &handled, &Scripted::Add, false));
    ASSERT_TRUE(SH_ADD_HOOK_MEMFUNC(ICalc, Add, &a, &nester, &Nester::Add, false));
    ASSERT_TRUE(SH_ADD_HOOK_MEMFUNC(ICalc, Add, &b, &nester, &Nester::Add, false));

    EXPECT_EQ(Add(a, 2, 3), 50);
    // The inner call is superseded, so b.Add is absent and the outer handler gets 77. Back
    // outside, the instance is a again, and a.Add comes last because the override lets it run.
    EXPECT_EQ(TakeLog(), (Strings{"handled", "inner on b depth 2", "outer on a got 77 status 2 previous 2", "a.Add"}));
    EXPECT_EQ(core.CallDepth(), 0);
}

TEST_F(HookCoreTest, PausedPluginsHandlersAreSkipped) {
    Recorder rec;
    ASSERT_TRUE(SH_ADD_HOOK_MEMFUNC(ICalc, Add, &a, &rec, &Recorder::Add, false));
    ASSERT_TRUE(other_plugin::HookAdd(&a, true));
    // The rows run in order on the same two hooks. The last repeats the first to show that pausing
    // only skips handlers: the hooks stay registered and work again without being added anew.
    const struct {
        bool mine, other;
        Strings ran;
    } cases[] = {
        {false, false, {"pre a", "a.Add", "other a"}},
        {true, false, {"a.Add", "other a"}},
        {true, true, {"a.Add"}},
        {false, false, {"pre a", "a.Add", "other a"}},
    };
    for (const auto &c : cases) {
        core.SetPaused(kPlugin, c.mine);
        core.SetPaused(kOther, c.other);
        EXPECT_EQ(Add(a, 2, 3), 5);
        EXPECT_EQ(TakeLog(), c.ran) << "paused: mine " << c.mine << ", other " << c.other;
    }
}

TEST_F(HookCoreTest, ForcedRemovalReportsHooksAndTakesThePluginsThunksOutOfTables) {
    Recorder rec;
    void **table = TableOf(&a);
    ASSERT_TRUE(SH_ADD_HOOK_MEMFUNC(ICalc, Add, &a, &rec, &Recorder::Add, false));
    ASSERT_TRUE(other_plugin::HookAdd(&a, true));
    ASSERT_TRUE(SH_ADD_HOOK_MEMFUNC(ICalc, Note, &b, &rec, &Recorder::Note, true));
    // Both plug-ins hook the same entry, each with its own thunk, but a table entry can hold only
    // one.
    EXPECT_NE(table[0], other_plugin::AddThunk());  // the first plug-in's thunk went in

    // The removed hooks are returned to the caller, covering both instances and both phases. The
    // other plug-in's hook on the same entry is not among them.
    EXPECT_EQ(core.RemoveAllHooksOf(kPlugin), (std::vector<HookInfo>{{&a, 0, "ICalc::Add", false, kPlugin},
                                                                      {&b, 1, "ICalc::Note", true, kPlugin}}));
    // Once a plug-in is gone its thunk must not be reachable from a table, so the entry passes to
    // the thunk of the plug-in that still has a hook there. Slot 1 has no hook left and gets its
    // original back.
    EXPECT_EQ(table[0], other_plugin::AddThunk());
    EXPECT_EQ(table[1], originals[1]);
    EXPECT_EQ(Add(a, 2, 3), 5);
    Opaque(&b)->Note("n");
    EXPECT_EQ(TakeLog(), (Strings{"a.Add", "other a", "b.Note n"}));
    EXPECT_EQ(core.ListHooks(), (std::vector<HookInfo>{{&a, 0, "OtherAdd", true, kOther}}));

    EXPECT_EQ(core.RemoveAllHooksOf(kOther).size(), 1u);
    EXPECT_EQ(table[0], originals[0]);
    EXPECT_TRUE(core.RemoveAllHooksOf(kOther).empty());
}

// A handler whose deletion can be watched.
class TrackedDelegate final : public SourceHook::CSHDelegate<int, int, int> {
public:
    // An empty function is allowed for during and Call checks for it. The counter belongs to the
    // test and must outlive the delegate.
    TrackedDelegate(std::function<void()> during, int *deletions) : during_(std::move(during)), deletions_(deletions) {}
    int Call(int, int) override {
        Log().push_back("tracked");
        if (during_) during_();
        RETURN_META_VALUE(MRES_IGNORED, 0);
    }
    // Equality is identity here, so two tracked handlers never count as the same one.
    bool IsEqual(SourceHook::ISHDelegate *other) override { return other == this; }
    // The count goes up first, because members may not be touched after delete this.
    void DeleteThis() override {
        ++*deletions_;
        delete this;
    }
    const void *Kind() override { return this; }

private:
    std::function<void()> during_;
    int *deletions_;
};

TEST_F(HookCoreTest, HandlersAreDeletedOnceAndNotWhileACallMayStillUseThem) {
    // The declaration object that the macro at the top produced for Add. Having it lets the test
    // call AddHook itself and pass in its own delegate.
    SourceHook::IHookDecl *decl = &SourceHook::Impl::HookOf<SH_DECL_TAG_(ICalc, Add)>::Instance();
    ICalc *instance = &a;
    int deletions = 0;
    // Starts at -1, so a handler that never ran cannot be mistaken for one that saw 0 deletions.
    int deletionsDuringCall = -1;
    // Runs inside the first delegate's Call. Deleting that delegate here would destroy the very
    // function being executed, so the core has to take both hooks off its list now and delete
    // their handlers later.
    auto unloadNow = [&] {
        EXPECT_EQ(core.RemoveAllHooksOf(kPlugin).size(), 2u);  // as an unload from inside a hook does
        deletionsDuringCall = deletions;
    };
    ASSERT_TRUE(g_SHPtr->AddHook(kPlugin, instance, decl, new TrackedDelegate(unloadNow, &deletions), false));
    ASSERT_TRUE(g_SHPtr->AddHook(kPlugin, instance, decl, new TrackedDelegate(nullptr, &deletions), true));

    EXPECT_EQ(Add(a, 2, 3), 5);
    EXPECT_EQ(deletionsDuringCall, 0);
    // Both deletions have happened by the time the outer call returns, including that of the post
    // handler, which was removed before its turn and never logged.
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(TakeLog(), (Strings{"tracked", "a.Add"}));
    EXPECT_EQ(TableOf(&a)[0], originals[0]);

    // With no call in progress they go at once; a failed add still takes its handler.
    ASSERT_TRUE(g_SHPtr->AddHook(kPlugin, instance, decl, new TrackedDelegate(nullptr, &deletions), false));
    core.RemoveAllHooksOf(kPlugin);
    EXPECT_EQ(deletions, 3);
    // Refused because the instance is null. AddHook owns the delegate from the moment it is
    // passed, so the caller must not delete it after a failure.
    EXPECT_FALSE(g_SHPtr->AddHook(kPlugin, nullptr, decl, new TrackedDelegate(nullptr, &deletions), false));
    EXPECT_EQ(deletions, 4);
}

TEST_F(HookCoreTest, ManualHookTakesItsSlotAtRunTime) {
    Recorder rec;
    // Must come before the add: the declaration names slot 0, where a handler with Note's
    // signature would not fit the function.
    SH_MANUALHOOK_RECONFIGURE(Note_manual, kNoteSlot, 0, 0);
    ASSERT_TRUE(SH_ADD_MANUALHOOK_MEMFUNC(Note_manual, &a, &rec, &Recorder::Note, false));
    Opaque(&a)->Note("hi");
    Opaque(&b)->Note("yo");
    EXPECT_EQ(TakeLog(), (Strings{"note a hi", "a.Note hi", "b.Note yo"}));
    // The hook is listed under its manual name, not as ICalc::Note, though it sits in the same
    // slot.
    EXPECT_EQ(core.ListHooks(), (std::vector<HookInfo>{{&a, kNoteSlot, "Note_manual", false, kPlugin}}));

    // Moved to another slot, it cannot keep hooks at the old one.
    SH_MANUALHOOK_RECONFIGURE(Note_manual, kNoteSlot + 1, 0, 0);
    EXPECT_TRUE(core.ListHooks().empty());
    EXPECT_EQ(TableOf(&a)[kNoteSlot], originals[kNoteSlot]);
    // Reconfiguring has already dropped the hook and restored the entry, so there is nothing left
    // to remove.
    EXPECT_FALSE(SH_REMOVE_MANUALHOOK_MEMFUNC(Note_manual, &a, &rec, &Recorder::Note, false));
}

}  // namespace
