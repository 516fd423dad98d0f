// The version-4 hook core against probe plug-ins (probe/shprobe.cpp) whose hook managers, hook
// functions and handler objects are written by hand from the protocol. Calls are real virtual
// calls through patched tables; each probe is a library opened from disk, and an unloaded one
// is really closed.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "page_protection.h"
#include "probe_library.h"
#include "sourcehook/sh_core.h"
#include "target.h"

namespace {

using Lines = std::vector<std::string>;

// In the expected lines, st is the highest of these results so far in the call, and prev is what
// the handler just before returned. Both depend on the values rising from ignored to supercede.
constexpr int kIgnored = 0, kHandled = 1, kOverride = 2, kSupercede = 3;
constexpr int kPre = 0, kPost = 1;

// One list for originals and handlers alike, so its order is the order in which they ran. It is
// set only while a test runs.
Lines *g_lines = nullptr;

// Handed to the probes as a plain function pointer by Attach. The context is not needed, because
// the list is found through g_lines.
void Record(void *, const char *line) { g_lines->push_back(line); }

// ITarget is the second base, so an ITarget* is the object's address plus one pointer.
class Target final : public IOther, public ITarget, public IExtra {
public:
    // The base shows which instance answered: Add(2,3) gives 105 on t1 and 205 on t2.
    explicit Target(int base) : base_(base) {}
    int Other() override { return -1; }
    int Add(int a, int b) override {
        g_lines->push_back("orig Add(" + std::to_string(a) + "," + std::to_string(b) + ")");
        return a + b + base_;
    }
    void Note(int v) override { g_lines->push_back("orig Note(" + std::to_string(v) + ")"); }
    int Twice(int v) override {
        g_lines->push_back("orig Twice(" + std::to_string(v) + ")");
        return 2 * v;
    }
    int Thrice(int v) override {
        g_lines->push_back("orig Thrice(" + std::to_string(v) + ")");
        return 3 * v;
    }

    // Returns a reference into the object, so the ReferenceReturns cases can compare addresses and
    // not just values.
    int &Cell(int i) override { return cells[i]; }
    // Formats its arguments again, so text that a hook function has already formatted must arrive
    // here as an argument and not as a new format.
    void Print(int level, const char *fmt, ...) override {
        char text[256];
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(text, sizeof text, fmt, ap);
        va_end(ap);
        g_lines->push_back("orig Print(" + std::to_string(level) + "," + text + ")");
    }

    int cells[4] = {10, 20, 30, 40};

private:
    int base_;
};

// Reads the table pointer at the start of the ITarget part. Entry 0 is Add, 1 is Note and 2 is
// Twice. t1 and t2 are of one class and share this table, so patching an entry for one redirects
// calls on both.
void **TableOf(ITarget *t) { return *reinterpret_cast<void ***>(t); }

struct Probe {
    std::unique_ptr<ProbeLibrary> library;
    int id;
    // Makes probes[0]->Hook(...) call into the library. No test here uses it on a probe whose
    // library has been closed.
    const ShProbeApi *operator->() const { return library->Api(); }
};

class Core : public ::testing::Test {
public:
    void SetUp() override { g_lines = &lines; }
    // The core is destroyed after this, with the other members, so its shutdown must not run a
    // handler or an original: there is no list left to write to.
    void TearDown() override { g_lines = nullptr; }

    // Loaded in order: plug-in ids 1, 2, 3.
    Probe &Load(const std::string &name) {
        // Unloaded probes stay in the deque, so its size keeps growing and an id is not handed out
        // twice within a test.
        Probe p{std::make_unique<ProbeLibrary>(name), static_cast<int>(probes.size()) + 1};
        EXPECT_NE(p.library->Api(), nullptr) << name;
        // From here on the probe registers its hooks under this id and reports its handler calls
        // through Record.
        p->Attach(core->Api(), p.id, &Record, nullptr);
        probes.push_back(std::move(p));
        return probes.back();
    }
    // What Metamod does after a plug-in's Unload: the core lets go of it, the library closes.
    void Unload(Probe &p) {
        // The core has to let go first: handler objects, hook functions and managers live in the
        // library, and it still calls them while removing hooks.
        core->UnloadPlugin(p.id);
        p.library->Close();
    }
    // Real calls through the table, as the game makes them.
    int Add(ITarget *t, int a, int b) {
        // The volatile pointer keeps the compiler from working out the object's type and calling
        // Target::Add directly, which would bypass a patched table.
        ITarget *volatile through = t;
        return through->Add(a, b);
    }
    // Hands over the lines and leaves the list empty, so each expectation covers only the calls
    // made since the last one.
    Lines Take() {
        Lines out;
        out.swap(lines);
        return out;
    }

    Lines lines;
    // Probes outlive the core: its shutdown still talks to their hook managers.
    std::deque<Probe> probes;  // a deque: Load hands out references that stay valid
    // Declared after probes and therefore destroyed before them. As a pointer it can also be ended
    // early, as the shutdown test does with core.reset().
    std::unique_ptr<simhost::SourceHookCore> core = std::make_unique<simhost::SourceHookCore>();
    Target t1{100}, t2{200};
    ITarget *i1 = &t1, *i2 = &t2;
    IExtra *e1 = &t1;
};

// ---- one call: which handlers run, what they see, what comes back ----------------------------

struct HookSpec {
    // One handler to install; post chooses the phase, and result and value are what the handler
    // answers with.
    int probe;  // 0 = A, 1 = B
    int handler;
    int post;
    int result;
    int value;
};
struct CallCase {
    const char *name;
    std::vector<HookSpec> hooks;
    // Positions in probes, not plug-in ids: position 0 is plug-in 1.
    std::vector<int> paused;  // probes paused before the call
    bool callOther;           // call t2, which shares t1's table but has no hooks
    int returned;
    Lines lines;
};

class OneCall : public Core, public ::testing::WithParamInterface<CallCase> {};

TEST_P(OneCall, RunsHandlersAroundTheOriginal) {
    const CallCase &c = GetParam();
    Load("a");
    Load("b");
    // Hooks go in as listed, and within a phase the handlers are expected to run in that same
    // order.
    for (const HookSpec &h : c.hooks) {
        probes[h.probe]->Behave(h.handler, h.result, h.value, nullptr, nullptr);
        ASSERT_TRUE(probes[h.probe]->Hook(SHPROBE_ADD, i1, h.handler, h.post));
    }
    // Paused only after hooking, so the hooks are in their lists and the call has to step over
    // them.
    for (int p : c.paused) core->SetPaused(probes[p].id, true);
    EXPECT_EQ(Add(c.callOther ? i2 : i1, 2, 3), c.returned);
    EXPECT_EQ(Take(), c.lines);
    // Back at 0, so the call's context was popped whichever way the call ended.
    EXPECT_EQ(core->CallDepth(), 0);
    EXPECT_EQ(core->MetaCallsOutsideHooks(), 0);
}

// In the shared-slot case A0 answers handled and B0 overrides with 9, so A1 sees st=2, prev=2 and
// over=9. The post phase starts again with prev=0 and sees the original's 105, yet the caller gets
// 9. After a supercede, post handlers find the override where the original's value would be. Where
// A0 supercedes with 10 and B0 overrides with 20, the highest result is still supercede: the
// original is skipped, and the later value, 20, comes back.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneCall,
    ::testing::Values(
        CallCase{"UnhookedInstanceOnAHookedTable", {{0, 0, kPre, kHandled, 0}}, {}, true, 205, {"orig Add(2,3)"}},
        CallCase{"IgnoredPreAndPost",
                 {{0, 0, kPre, kIgnored, 9}, {0, 1, kPost, kIgnored, 9}},
                 {},
                 false,
                 105,
                 {"A0 Add(2,3) on=0 st=0 prev=0 orig=0 over=-", "orig Add(2,3)",
                  "A1 Add(2,3) on=0 st=0 prev=0 orig=105 over=-"}},
        CallCase{"OverrideKeepsTheOriginalButReturnsTheHandlersValue",
                 {{0, 0, kPre, kOverride, 50}, {0, 1, kPost, kIgnored, 0}},
                 {},
                 false,
                 50,
                 {"A0 Add(2,3) on=0 st=0 prev=0 orig=0 over=-", "orig Add(2,3)",
                  "A1 Add(2,3) on=0 st=2 prev=0 orig=105 over=50"}},
        CallCase{"SupercedeSkipsTheOriginal",
                 {{0, 0, kPre, kSupercede, 7}, {0, 1, kPost, kIgnored, 0}},
                 {},
                 false,
                 7,
                 {"A0 Add(2,3) on=0 st=0 prev=0 orig=0 over=-", "A1 Add(2,3) on=0 st=3 prev=0 orig=7 over=7"}},
        CallCase{"TwoPluginsShareTheSlotInAddingOrder",
                 {{0, 0, kPre, kHandled, 0}, {1, 0, kPre, kOverride, 9}, {0, 1, kPre, kIgnored, 0},
                  {1, 1, kPost, kIgnored, 0}},
                 {},
                 false,
                 9,
                 {"A0 Add(2,3) on=0 st=0 prev=0 orig=0 over=-", "B0 Add(2,3) on=0 st=1 prev=1 orig=0 over=-",
                  "A1 Add(2,3) on=0 st=2 prev=2 orig=0 over=9", "orig Add(2,3)",
                  "B1 Add(2,3) on=0 st=2 prev=0 orig=105 over=9"}},
        CallCase{"EveryOverrideWritesTheValueTheLastOneWins",
                 {{0, 0, kPre, kSupercede, 10}, {1, 0, kPre, kOverride, 20}},
                 {},
                 false,
                 20,
                 {"A0 Add(2,3) on=0 st=0 prev=0 orig=0 over=-", "B0 Add(2,3) on=0 st=3 prev=3 orig=0 over=10"}},
        CallCase{"APausedPluginsHandlersAreSkipped",
                 {{0, 0, kPre, kSupercede, 1}, {1, 0, kPre, kHandled, 0}},
                 {0},
                 false,
                 105,
                 {"B0 Add(2,3) on=0 st=0 prev=0 orig=0 over=-", "orig Add(2,3)"}}),
    [](const ::testing::TestParamInfo<CallCase> &info) { return std::string(info.param.name); });

// ---- hooks that come and go while a call runs --------------------------------------------------

struct Edit {
    // test and iface are null in the case table, which is built before a fixture exists; the test
    // body fills them in.
    Core *test;
    int probe, decl, handler, post;
    bool add;
    void *iface;
};
// Runs inside handler A0, in the middle of the hooked call, so the lists change while the hook
// function is walking them.
void RunEdit(void *ctx) {
    Edit *e = static_cast<Edit *>(ctx);
    const ShProbeApi *api = e->test->probes[e->probe].library->Api();
    if (e->add) api->Hook(e->decl, e->iface, e->handler, e->post);
    else api->Unhook(e->decl, e->iface, e->handler, e->post);
}

struct EditCase {
    const char *name;
    Edit edit;       // done by A0 (pre) during the first call; A0, A1, B0 pre and B1 post are in place
    Lines first;     // lines of the first call
    Lines second;    // and of the next one
};

class EditsInHandlers : public Core, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditsInHandlers, TheRunningCallGoesOnSafely) {
    // A copy, because the test writes into it. RunEdit receives its address, so it has to live
    // until the first call is over.
    EditCase c = GetParam();
    Load("a");
    Load("b");
    c.edit.test = this;
    c.edit.iface = i1;
    probes[0]->Behave(0, kHandled, 0, &RunEdit, &c.edit);
    ASSERT_TRUE(probes[0]->Hook(SHPROBE_ADD, i1, 0, kPre));
    ASSERT_TRUE(probes[0]->Hook(SHPROBE_ADD, i1, 1, kPre));
    ASSERT_TRUE(probes[1]->Hook(SHPROBE_ADD, i1, 0, kPre));
    ASSERT_TRUE(probes[1]->Hook(SHPROBE_ADD, i1, 1, kPost));
    // 1 + 1 + 100. No handler overrides, so the value stays the same whatever the edit does to the
    // lists.
    EXPECT_EQ(Add(i1, 1, 1), 102);
    EXPECT_EQ(Take(), c.first);
    // The edit is switched off, so the second call shows its lasting effect and does not repeat
    // it.
    probes[0]->Behave(0, kHandled, 0, nullptr, nullptr);
    EXPECT_EQ(Add(i1, 1, 1), 102);
    EXPECT_EQ(Take(), c.second);
    EXPECT_EQ(core->CallDepth(), 0);
}

// A0 answers handled and the others ignored, so everything after A0 sees st=1. prev depends on the
// direct neighbour.
const char *const kA0 = "A0 Add(1,1) on=0 st=0 prev=0 orig=0 over=-";
const char *const kA1 = "A1 Add(1,1) on=0 st=1 prev=1 orig=0 over=-";
const char *const kB0 = "B0 Add(1,1) on=0 st=1 prev=0 orig=0 over=-";
// With A1 removed, B0 runs straight after A0 and sees its result: prev is 1 instead of 0.
const char *const kB0AfterA0 = "B0 Add(1,1) on=0 st=1 prev=1 orig=0 over=-";
const char *const kB1 = "B1 Add(1,1) on=0 st=1 prev=0 orig=102 over=-";
const char *const kOrig = "orig Add(1,1)";

// A handler that removes itself still counts in the running call: A1 sees st=1 and prev=1, and
// only the next call starts from 0. Removing a handler that has not had its turn works at once, in
// the pre list and in the post list. A hook added to the pre list while it is being walked joins
// at its end, so B2 already runs in the first call, after B0 and before the original.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditsInHandlers,
    ::testing::Values(
        EditCase{"AHandlerRemovesItself", {nullptr, 0, SHPROBE_ADD, 0, kPre, false, nullptr},
                 {kA0, kA1, kB0, kOrig, kB1},
                 {"A1 Add(1,1) on=0 st=0 prev=0 orig=0 over=-", "B0 Add(1,1) on=0 st=0 prev=0 orig=0 over=-", kOrig,
                  "B1 Add(1,1) on=0 st=0 prev=0 orig=102 over=-"}},
        EditCase{"AHandlerRemovesTheNextOne", {nullptr, 0, SHPROBE_ADD, 1, kPre, false, nullptr},
                 {kA0, kB0AfterA0, kOrig, kB1},
                 {kA0, kB0AfterA0, kOrig, kB1}},
        EditCase{"AHandlerRemovesAPostHookNotYetRun", {nullptr, 1, SHPROBE_ADD, 1, kPost, false, nullptr},
                 {kA0, kA1, kB0, kOrig},
                 {kA0, kA1, kB0, kOrig}},
        EditCase{"AHandlerAddsAHookThatRunsAtTheEndOfItsList", {nullptr, 1, SHPROBE_ADD, 2, kPre, true, nullptr},
                 {kA0, kA1, kB0, "B2 Add(1,1) on=0 st=1 prev=0 orig=0 over=-", kOrig, kB1},
                 {kA0, kA1, kB0, "B2 Add(1,1) on=0 st=1 prev=0 orig=0 over=-", kOrig, kB1}}),
    [](const ::testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

// The last hook of an instance goes while its pre handlers run: the call stops walking the
// (destroyed) lists but still runs the original and returns its value.
struct LastHook {
    // Carries the fixture to the callbacks below, which get nothing but a void pointer.
    Core *test;
};
// Called from A0 itself. The second removal takes the instance's last hook, and its lists with it,
// while the hook function is still on the stack.
void RemoveEverything(void *ctx) {
    Core *test = static_cast<LastHook *>(ctx)->test;
    test->probes[0]->Unhook(SHPROBE_ADD, test->i1, 0, kPre);
    test->probes[0]->Unhook(SHPROBE_ADD, test->i1, 1, kPost);
}

TEST_F(Core, RemovingAnInstancesLastHookInsideAHandlerEndsTheLoopButNotTheCall) {
    Probe &a = Load("a");
    LastHook ctx{this};
    a->Behave(0, kSupercede, 5, &RemoveEverything, &ctx);
    // Read before the first hook, so it is the game's own entry to compare with later.
    void *original = TableOf(i1)[0];
    ASSERT_TRUE(a->Hook(SHPROBE_ADD, i1, 0, kPre));
    ASSERT_TRUE(a->Hook(SHPROBE_ADD, i1, 1, kPost));
    // A0's answer belongs to the running call and not to the removed lists. It still counts, so
    // the original stays skipped, and the post handler A1 is gone before its turn.
    EXPECT_EQ(Add(i1, 2, 3), 5) << "the superseding value still counts";
    EXPECT_EQ(Take(), (Lines{"A0 Add(2,3) on=0 st=0 prev=0 orig=0 over=-"}));
    EXPECT_EQ(TableOf(i1)[0], original);
    // Removing a hook also deletes the handler object the probe made for it.
    EXPECT_EQ(a->LiveHandlers(), 0);
    EXPECT_EQ(Add(i1, 2, 3), 105);
    EXPECT_EQ(Take(), (Lines{"orig Add(2,3)"}));
}

// A handler calls the hooked method again on the same instance: the nested call walks the same
// lists with its own iterators and META state, and the outer call carries on where it was.
struct Nested {
    Core *test;
    // Keeps the recursion to one level: the nested call runs A0 again, which comes back here and
    // returns at once.
    int depth = 0;
};
void CallAgain(void *ctx) {
    Nested *n = static_cast<Nested *>(ctx);
    if (n->depth++ > 0) return;
    // The original gives 7 + 7 + 100 = 114, but A1 overrides it with 60.
    EXPECT_EQ(n->test->Add(n->test->i1, 7, 7), 60) << "the nested call has its own override";
    // The nested call has popped its own context, and the outer one is still running.
    EXPECT_EQ(n->test->core->CallDepth(), 1);
}

TEST_F(Core, AHookedCallInsideAHandlerHasItsOwnLoop) {
    Probe &a = Load("a");
    Nested ctx{this};
    a->Behave(0, kHandled, 0, &CallAgain, &ctx);
    a->Behave(1, kOverride, 60, nullptr, nullptr);
    ASSERT_TRUE(a->Hook(SHPROBE_ADD, i1, 0, kPre));
    ASSERT_TRUE(a->Hook(SHPROBE_ADD, i1, 1, kPre));
    EXPECT_EQ(Add(i1, 1, 2), 60);
    // After the nested call the outer A1 sees st=1 and over=-, so the inner override of 60 has not
    // leaked out, and the outer original still gets (1,2).
    EXPECT_EQ(Take(), (Lines{"A0 Add(1,2) on=0 st=0 prev=0 orig=0 over=-", "A0 Add(7,7) on=0 st=0 prev=0 orig=0 over=-",
                             "A1 Add(7,7) on=0 st=1 prev=1 orig=0 over=-", "orig Add(7,7)",
                             "A1 Add(1,2) on=0 st=1 prev=1 orig=0 over=-", "orig Add(1,2)"}));
    EXPECT_EQ(core->CallDepth(), 0);
}

// ---- recalls: a handler calls its method again with new parameters --------------------------------

struct RecallSpec {
    int probe;  // 0 = A, 1 = B
    int handler;
    int post;
    int result;
    int value;
    int recallA = -1;  // >= 0: the handler recalls with (recallA, recallA + 1)
};
struct RecallCase {
    const char *name;
    int decl;  // SHPROBE_ADD: Add(1,2) is called; SHPROBE_NOTE: Note(4)
    std::vector<RecallSpec> hooks;
    std::vector<int> paused;
    int returned;
    Lines lines;
};

class Recalls : public Core, public ::testing::WithParamInterface<RecallCase> {};

// Runs the case once with recalls and once without. The second run shows that the first left the
// lists and iterators in order.
TEST_P(Recalls, GoOnWhereTheRecallingHandlerStood) {
    const RecallCase &c = GetParam();
    Load("a");
    Load("b");
    int unpaused = 0;
    bool superseded = false;
    for (const RecallSpec &h : c.hooks) {
        probes[h.probe]->Behave(h.handler, h.result, h.value, nullptr, nullptr);
        probes[h.probe]->Recall(h.handler, h.recallA >= 0, h.recallA, h.recallA + 1);
        ASSERT_TRUE(probes[h.probe]->Hook(c.decl, i1, h.handler, h.post));
    }
    for (int p : c.paused) core->SetPaused(probes[p].id, true);
    // Works out how many lines the second run must give. A paused plug-in's handlers do not count,
    // and neither does their supercede, since they do not run.
    for (const RecallSpec &h : c.hooks) {
        bool paused = false;
        for (int p : c.paused) paused = paused || h.probe == p;
        if (paused) continue;
        ++unpaused;
        superseded = superseded || h.result == kSupercede;
    }
    if (c.decl == SHPROBE_ADD) {
        EXPECT_EQ(Add(i1, 1, 2), c.returned);
    } else {
        // Note returns nothing, so returned is not looked at for this declaration. The volatile
        // pointer serves the same end as in Add.
        ITarget *volatile through = i1;
        through->Note(4);
    }
    EXPECT_EQ(Take(), c.lines);
    EXPECT_EQ(core->CallDepth(), 0);
    EXPECT_EQ(core->IteratorsInUse(), 0u) << "the recalling loop's iterator is taken back";
    EXPECT_EQ(core->MetaCallsOutsideHooks(), 0);

    // Without recalls the same hooks run once each, from the start.
    for (const RecallSpec &h : c.hooks) probes[h.probe]->Recall(h.handler, 0, 0, 0);
    if (c.decl == SHPROBE_ADD) Add(i1, 1, 2);
    else i1->Note(4);
    Lines again = Take();
    // One line for each handler that runs, and one for the original unless it is superseded: the
    // first case has three hooks and gives four lines.
    EXPECT_EQ(static_cast<int>(again.size()), unpaused + (superseded ? 0 : 1)) << ::testing::PrintToString(again);
    EXPECT_EQ(core->IteratorsInUse(), 0u);
}

// A recall passes the call on from the next handler with new parameters, and the recalling loop
// does not go on itself. In the first case A0 gets (1,2) and recalls with (5,6): A1 starts with
// st=1 but prev=0, the original gives 5 + 6 + 100 = 111, and the post handler sees that. From a
// post handler the original is not run again, so its 103 from (1,2) stands while B1 already sees
// (5,6). A recall inside a recall ends with (7,8) and 115.
INSTANTIATE_TEST_SUITE_P(
    Cases, Recalls,
    ::testing::Values(
        RecallCase{"FromPreTheRestRunWithTheNewParameters",
                   SHPROBE_ADD,
                   {{0, 0, kPre, kHandled, 0, 5}, {0, 1, kPre, kIgnored, 0}, {1, 0, kPost, kIgnored, 0}},
                   {},
                   111,
                   {"A0 Add(1,2) on=0 st=0 prev=0 orig=0 over=-", "A1 Add(5,6) on=0 st=1 prev=0 orig=0 over=-",
                    "orig Add(5,6)", "B0 Add(5,6) on=0 st=1 prev=0 orig=111 over=-"}},
        RecallCase{"FromPreTheOverrideCarriesOver",
                   SHPROBE_ADD,
                   {{0, 0, kPre, kOverride, 77, 5}, {0, 1, kPre, kIgnored, 0}, {1, 0, kPost, kIgnored, 0}},
                   {},
                   77,
                   {"A0 Add(1,2) on=0 st=0 prev=0 orig=0 over=-", "A1 Add(5,6) on=0 st=2 prev=0 orig=0 over=77",
                    "orig Add(5,6)", "B0 Add(5,6) on=0 st=2 prev=0 orig=111 over=77"}},
        RecallCase{"ASupercedingRecallSkipsTheOriginal",
                   SHPROBE_ADD,
                   {{0, 0, kPre, kSupercede, 9, 5}, {0, 1, kPre, kIgnored, 0}},
                   {},
                   9,
                   {"A0 Add(1,2) on=0 st=0 prev=0 orig=0 over=-", "A1 Add(5,6) on=0 st=3 prev=0 orig=0 over=9"}},
        RecallCase{"FromPostOnlyTheLaterPostHandlersRunAndTheOriginalsValueStands",
                   SHPROBE_ADD,
                   {{0, 0, kPre, kIgnored, 0}, {1, 0, kPost, kHandled, 0, 5}, {1, 1, kPost, kIgnored, 0}},
                   {},
                   103,
                   {"A0 Add(1,2) on=0 st=0 prev=0 orig=0 over=-", "orig Add(1,2)",
                    "B0 Add(1,2) on=0 st=0 prev=0 orig=103 over=-", "B1 Add(5,6) on=0 st=1 prev=0 orig=103 over=-"}},
        RecallCase{"FromPostWithAnOverride",
                   SHPROBE_ADD,
                   {{0, 0, kPre, kIgnored, 0}, {1, 0, kPost, kOverride, 55, 5}, {1, 1, kPost, kIgnored, 0}},
                   {},
                   55,
                   {"A0 Add(1,2) on=0 st=0 prev=0 orig=0 over=-", "orig Add(1,2)",
                    "B0 Add(1,2) on=0 st=0 prev=0 orig=103 over=-", "B1 Add(5,6) on=0 st=2 prev=0 orig=103 over=55"}},
        RecallCase{"APausedPluginsHandlersStaySkipped",
                   SHPROBE_ADD,
                   {{0, 0, kPre, kHandled, 0, 5}, {1, 0, kPre, kSupercede, 1}, {0, 1, kPre, kIgnored, 0}},
                   {1},
                   111,
                   {"A0 Add(1,2) on=0 st=0 prev=0 orig=0 over=-", "A1 Add(5,6) on=0 st=1 prev=0 orig=0 over=-",
                    "orig Add(5,6)"}},
        RecallCase{"ARecallInsideARecall",
                   SHPROBE_ADD,
                   {{0, 0, kPre, kHandled, 0, 5}, {0, 1, kPre, kIgnored, 0, 7}, {1, 0, kPost, kIgnored, 0}},
                   {},
                   115,
                   {"A0 Add(1,2) on=0 st=0 prev=0 orig=0 over=-", "A1 Add(5,6) on=0 st=1 prev=0 orig=0 over=-",
                    "orig Add(7,8)", "B0 Add(7,8) on=0 st=1 prev=0 orig=115 over=-"}},
        RecallCase{"AVoidMethod",
                   SHPROBE_NOTE,
                   {{0, 0, kPre, kHandled, 0, 9}, {0, 1, kPre, kIgnored, 0}, {1, 0, kPost, kIgnored, 0}},
                   {},
                   0,
                   {"A0 Note(4) on=0 st=0 prev=0", "A1 Note(9) on=0 st=1 prev=0", "orig Note(9)",
                    "B0 Note(9) on=0 st=1 prev=0"}}),
    [](const ::testing::TestParamInfo<RecallCase> &info) { return std::string(info.param.name); });

// The recall's call removes the instance's last hooks: both loops stop, the lists are gone, and
// the recalling call's abandoned iterator must not be handed back to them.
void RemovePreHooks(void *ctx) {
    Core *test = static_cast<LastHook *>(ctx)->test;
    test->probes[0]->Unhook(SHPROBE_ADD, test->i1, 0, kPre);
    test->probes[0]->Unhook(SHPROBE_ADD, test->i1, 1, kPre);
}

TEST_F(Core, ARecallWhoseCallRemovesTheLastHooksEndsSafely) {
    Probe &a = Load("a");
    LastHook ctx{this};
    a->Behave(0, kHandled, 0, nullptr, nullptr);
    // Switches recalling on for handler 0, with 5 and 6 as the new parameters.
    a->Recall(0, 1, 5, 6);
    a->Behave(1, kIgnored, 0, &RemovePreHooks, &ctx);
    ASSERT_TRUE(a->Hook(SHPROBE_ADD, i1, 0, kPre));
    ASSERT_TRUE(a->Hook(SHPROBE_ADD, i1, 1, kPre));
    // The recalled call still reaches the original with (5,6), giving 111, although its hooks are
    // gone by then.
    EXPECT_EQ(Add(i1, 1, 2), 111);
    EXPECT_EQ(Take(), (Lines{"A0 Add(1,2) on=0 st=0 prev=0 orig=0 over=-", "A1 Add(5,6) on=0 st=1 prev=0 orig=0 over=-",
                             "orig Add(5,6)"}));
    EXPECT_EQ(core->CallDepth(), 0);
    EXPECT_TRUE(core->ListHooks().empty());
    EXPECT_EQ(a->LiveHandlers(), 0);
    // With no hooks left, the call goes straight to the original: 1 + 2 + 100.
    EXPECT_EQ(Add(i1, 1, 2), 103);
}

// ---- a reference return: the values the hook function keeps are the referents' addresses ----------

struct CellCase {
    const char *name;
    // Decides whose reference comes back; the post handler only looks on.
    int result;  // of the pre handler, which returns a reference to its own cell holding 99
    bool ownCell;  // the call's reference is the object's cell 1 (else the handler's)
    Lines lines;
};

class ReferenceReturns : public Core, public ::testing::WithParamInterface<CellCase> {};

TEST_P(ReferenceReturns, KeepTheReferent) {
    const CellCase &c = GetParam();
    Probe &a = Load("a");
    Probe &b = Load("b");
    a->Behave(0, c.result, 99, nullptr, nullptr);
    b->Behave(0, kIgnored, 0, nullptr, nullptr);
    // A answers before the original and B watches after it, so B's line shows which referents the
    // hook function kept.
    ASSERT_TRUE(a->Hook(SHPROBE_CELL, e1, 0, kPre));
    ASSERT_TRUE(b->Hook(SHPROBE_CELL, e1, 0, kPost));
    IExtra *volatile through = e1;
    int &got = through->Cell(1);
    // Compares addresses, because an equal value could also come from a copy.
    EXPECT_EQ(&got == &t1.cells[1], c.ownCell);
    EXPECT_EQ(got, c.ownCell ? 20 : 99);
    got = 5;  // through the reference: the object's cell only if that is what came back
    EXPECT_EQ(t1.cells[1], c.ownCell ? 5 : 20);
    EXPECT_EQ(Take(), c.lines);
}

// Before the original has run there is no reference to show, hence orig=- in A0's lines. With an
// override the original still runs, so B0 sees its 20 beside the handler's 99. With a supercede it
// does not run, and the handler's reference takes both places.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceReturns,
    ::testing::Values(
        CellCase{"IgnoredTheOriginalsReferenceComesBack", kIgnored, true,
                 {"A0 Cell(1) st=0 prev=0 orig=- over=-", "B0 Cell(1) st=0 prev=0 orig=20 over=-"}},
        CellCase{"OverrideTheHandlersReferenceComesBack", kOverride, false,
                 {"A0 Cell(1) st=0 prev=0 orig=- over=-", "B0 Cell(1) st=2 prev=0 orig=20 over=99"}},
        CellCase{"SupercedeTheOriginalIsTheOverride", kSupercede, false,
                 {"A0 Cell(1) st=0 prev=0 orig=- over=-", "B0 Cell(1) st=3 prev=0 orig=99 over=99"}}),
    [](const ::testing::TestParamInfo<CellCase> &info) { return std::string(info.param.name); });

// ---- a formatted method: its prototype says so, and two plug-ins share it ---------------------------

TEST_F(Core, FormattedMethodsShareTheirSlotOnlyWithTheSamePrototype) {
    Probe &a = Load("a");
    Probe &b = Load("b");
    ASSERT_TRUE(a->Hook(SHPROBE_PRINT, e1, 0, kPre));
    ASSERT_TRUE(b->Hook(SHPROBE_PRINT, e1, 0, kPost)) << "the same formatted prototype shares the slot";
    EXPECT_FALSE(b->Hook(SHPROBE_PRINT_PLAIN, e1, 1, kPre)) << "a plain prototype on a formatted slot";
    // The refused hook must not leave its handler object behind; the one counted is the post
    // handler.
    EXPECT_EQ(b->LiveHandlers(), 1);
    IExtra *volatile through = e1;
    // The handlers see the finished text "50% of x". Used as a format once more, its percent sign
    // would be read as a conversion, and the original's line would differ.
    through->Print(2, "%d%% of %s", 50, "x");
    EXPECT_EQ(Take(), (Lines{"A0 Print(2,50% of x) st=0", "orig Print(2,50% of x)", "B0 Print(2,50% of x) st=0"}));
    a->Behave(0, kSupercede, 0, nullptr, nullptr);
    through->Print(1, "%s", "quiet");
    // The original is skipped, but the post handler still runs and sees st=3.
    EXPECT_EQ(Take(), (Lines{"A0 Print(1,quiet) st=0", "B0 Print(1,quiet) st=3"}));
    EXPECT_TRUE(a->Unhook(SHPROBE_PRINT, e1, 0, kPre));
    EXPECT_TRUE(b->Unhook(SHPROBE_PRINT, e1, 0, kPost));
    EXPECT_TRUE(b->Hook(SHPROBE_PRINT_PLAIN, e1, 1, kPre)) << "once free, the slot takes either";
}

// ---- managers: sharing, versions, hand-over when a plug-in goes ----------------------------------

TEST_F(Core, APluginUnloadsWhileAnothersHooksSitInItsManager) {
    Probe &a = Load("a");
    Probe &b = Load("b");
    void *original = TableOf(i1)[0];
    // Read before the first patch, as the value that must be in force again afterwards.
    const long protection = PageProtection(&TableOf(i1)[0]);
    ASSERT_TRUE(a->Hook(SHPROBE_ADD, i1, 0, kPre));   // A's manager is first, so active
    ASSERT_TRUE(b->Hook(SHPROBE_ADD, i1, 0, kPost));  // B's hook lives in A's manager
    ASSERT_TRUE(b->Hook(SHPROBE_NOTE, i2, 0, kPre));
    EXPECT_EQ(PageProtection(&TableOf(i1)[0]), protection) << "the table's page is given its protection back";
    // There are three hooks but only two hooked table entries, Add and Note.
    EXPECT_EQ(core->ContainerCount(), 2u);

    Unload(a);  // A's hook function leaves with its library: B's manager takes the slot
    // A did not remove its own hook; the core did, and it still knows of it after the library is
    // closed.
    EXPECT_EQ(core->LeftBehind(a.id).size(), 1u);
    EXPECT_EQ(core->ManagerCount(a.id), 0);
    // The entry pointed into A's library, now closed. The call works only if B's own hook function
    // was put there, with B's handler carried over.
    EXPECT_EQ(Add(i1, 2, 3), 105);
    EXPECT_EQ(Take(), (Lines{"orig Add(2,3)", "B0 Add(2,3) on=0 st=0 prev=0 orig=105 over=-"}));
    i2->Note(4);
    EXPECT_EQ(Take(), (Lines{"B0 Note(4) on=1 st=0 prev=0", "orig Note(4)"}));

    Unload(b);
    EXPECT_EQ(core->ContainerCount(), 0u);
    // With the last hook gone, the entry is the original again and not merely a hook function with
    // nothing to run.
    EXPECT_EQ(TableOf(i1)[0], original);
    EXPECT_EQ(Add(i1, 2, 3), 105);
    EXPECT_EQ(Take(), (Lines{"orig Add(2,3)"}));
}

TEST_F(Core, ANewerManagerTakesOverAtOnceAndHandsBackWhenItGoes) {
    Probe &a = Load("a");
    Probe &c = Load("c");  // hook-manager version 2
    ASSERT_TRUE(a->Hook(SHPROBE_ADD, i1, 0, kPre));
    // The active manager changes here, while A's hook is already in place. Both handlers must
    // still run, in the order they were added.
    ASSERT_TRUE(c->Hook(SHPROBE_ADD, i1, 0, kPre));
    EXPECT_EQ(Add(i1, 2, 3), 105);
    EXPECT_EQ(Take(), (Lines{"A0 Add(2,3) on=0 st=0 prev=0 orig=0 over=-", "C0 Add(2,3) on=0 st=0 prev=0 orig=0 over=-",
                             "orig Add(2,3)"}));
    Unload(c);
    // C's hook function is gone with its library, so this call depends on the entry having been
    // handed back to A's manager.
    EXPECT_EQ(Add(i1, 2, 3), 105);
    EXPECT_EQ(Take(), (Lines{"A0 Add(2,3) on=0 st=0 prev=0 orig=0 over=-", "orig Add(2,3)"}));
    // A's handler survived both changes of manager: it was neither deleted nor doubled.
    EXPECT_EQ(a->LiveHandlers(), 1);
}

TEST_F(Core, UnloadRemovesThePluginsHooksFromOtherPluginsManagers) {
    Probe &a = Load("a");
    Probe &b = Load("b");
    ASSERT_TRUE(a->Hook(SHPROBE_ADD, i1, 0, kPre));
    ASSERT_TRUE(b->Hook(SHPROBE_ADD, i1, 0, kPre));
    // On the other instance and in the other phase, so the unload has to look beyond the list that
    // A and B share.
    ASSERT_TRUE(b->Hook(SHPROBE_ADD, i2, 1, kPost));
    const int live = b->LiveHandlers();
    core->UnloadPlugin(b.id);  // B's handler objects are deleted while its library is still open
    // Asked before the library is closed, since the count comes from the probe itself. B had two
    // hooks, so it drops by two.
    EXPECT_EQ(b->LiveHandlers(), live - 2);
    b.library->Close();
    EXPECT_EQ(core->LeftBehind(b.id).size(), 2u);
    // 1 + 1 + 200: t2 has no hooks left, while t1 keeps A's.
    EXPECT_EQ(Add(i2, 1, 1), 202);
    EXPECT_EQ(Add(i1, 1, 1), 102);
    EXPECT_EQ(Take(), (Lines{"orig Add(1,1)", "A0 Add(1,1) on=0 st=0 prev=0 orig=0 over=-", "orig Add(1,1)"}));
}

TEST_F(Core, RemovalNeedsTheSamePluginHandlerAndPhase) {
    Probe &a = Load("a");
    Probe &b = Load("b");
    ASSERT_TRUE(a->Hook(SHPROBE_ADD, i1, 0, kPre));
    struct Attempt {
        int probe, handler, post;
    };
    // Each attempt differs from the installed hook in one point: the plug-in, the handler or the
    // phase. Any one of them must be enough to leave the hook alone.
    for (Attempt at : {Attempt{1, 0, kPre}, Attempt{0, 1, kPre}, Attempt{0, 0, kPost}}) {
        probes[at.probe]->Unhook(SHPROBE_ADD, i1, at.handler, at.post);
        EXPECT_EQ(core->ListHooks().size(), 1u) << at.probe << " " << at.handler << " " << at.post;
    }
    EXPECT_TRUE(a->Unhook(SHPROBE_ADD, i1, 0, kPre));
    EXPECT_TRUE(core->ListHooks().empty());
    EXPECT_FALSE(b->Unhook(SHPROBE_ADD, i1, 0, kPre)) << "nothing hooked at that slot any more";
}

// ---- call classes ----------------------------------------------------------------------------------

TEST_F(Core, CallClassesReachTheOriginalAsHooksComeAndGo) {
    Probe &a = Load("a");
    // The handler supersedes with 1, so a call that passes through the hook is easy to tell from
    // one that reaches the original.
    a->Behave(0, kSupercede, 1, nullptr, nullptr);
    struct Step {
        const char *what;
        bool hooked;
    };
    for (Step s : {Step{"before any hook", false}, Step{"hooked, superseding", true}, Step{"after removal", false}}) {
        SCOPED_TRACE(s.what);
        if (s.hooked) {
            ASSERT_TRUE(a->Hook(SHPROBE_ADD, i1, 0, kPre));
        } else {
            // In the first step there is nothing to remove yet, so the result is not checked.
            a->Unhook(SHPROBE_ADD, i1, 0, kPre);
        }
        // Goes past the patched entry: it gives 105 and logs no handler, even while an ordinary
        // call returns 1.
        EXPECT_EQ(a->CallOriginalAdd(i1, 2, 3), 105);
        EXPECT_EQ(Take(), (Lines{"orig Add(2,3)"}));
        EXPECT_EQ(Add(i1, 2, 3), s.hooked ? 1 : 105);
        Take();
        // The probe gives its call class back each time, so none is held between the steps.
        EXPECT_EQ(core->CallClassCount(), 0u) << "released";
    }
}

// ---- manual hooks -----------------------------------------------------------------------------------

TEST_F(Core, ManualHookReconfigurationMovesThePluginsHooksAndHandsOthersOver) {
    Probe &a = Load("a");
    Probe &b = Load("b");
    Target *whole = &t1;  // the manual hook names the object; its offset leads to the ITarget part
    // Entry 2 is where both manual hooks point at first.
    void *twice = TableOf(i1)[2];
    ASSERT_TRUE(a->Hook(SHPROBE_MANUAL, whole, 0, kPre));
    ASSERT_TRUE(b->Hook(SHPROBE_MANUAL, whole, 0, kPre));
    EXPECT_EQ(i1->Twice(4), 8);
    EXPECT_EQ(Take(), (Lines{"A0 Manual(4) on=0 st=0 prev=0 orig=0 over=-", "B0 Manual(4) on=0 st=0 prev=0 orig=0 over=-",
                             "orig Twice(4)"}));

    // The new target is entry 3, and 4 is the distance from the object to its ITarget part.
    a->Reconfigure(3, 0, 4);  // A moves to Thrice: its hooks go, B keeps Twice through its own manager
    // Reconfiguring drops the hooks instead of carrying them over, so A has to hook again below.
    EXPECT_EQ(a->LiveHandlers(), 0);
    EXPECT_EQ(i1->Twice(4), 8);
    EXPECT_EQ(Take(), (Lines{"B0 Manual(4) on=0 st=0 prev=0 orig=0 over=-", "orig Twice(4)"}));
    a->Behave(0, kSupercede, 77, nullptr, nullptr);
    ASSERT_TRUE(a->Hook(SHPROBE_MANUAL, whole, 0, kPre));
    // The handler supersedes, so Thrice itself leaves no line and the caller gets 77 instead of
    // 12.
    EXPECT_EQ(i1->Thrice(4), 77);
    EXPECT_EQ(Take(), (Lines{"A0 Manual(4) on=0 st=0 prev=0 orig=0 over=-"}));

    b->Reconfigure(3, 0, 4);
    EXPECT_EQ(TableOf(i1)[2], twice) << "nobody hooks Twice any more";
    EXPECT_EQ(i1->Twice(4), 8);
    EXPECT_EQ(Take(), (Lines{"orig Twice(4)"}));
}

TEST_F(Core, AnEntryTakenByAnotherPrototypeRefusesTheHook) {
    Probe &a = Load("a");
    ASSERT_TRUE(a->Hook(SHPROBE_ADD, i1, 0, kPre));
    a->Reconfigure(0, 0, 4);  // the manual int(int) declaration aimed at Add's int(int, int) entry
    // A hook function for one int on an entry called with two would misread the call, so the core
    // must refuse it before the table is touched.
    EXPECT_FALSE(a->Hook(SHPROBE_MANUAL, &t1, 0, kPre));
    EXPECT_EQ(a->LiveHandlers(), 1) << "only the Add handler is held";
    EXPECT_EQ(core->ListHooks().size(), 1u);
}

TEST_F(Core, ShutdownRestoresEveryEntryThroughTheManagers) {
    Probe &a = Load("a");
    Probe &b = Load("b");
    void *add = TableOf(i1)[0];
    void *note = TableOf(i1)[1];
    ASSERT_TRUE(a->Hook(SHPROBE_ADD, i1, 0, kPre));
    // Another entry and another plug-in, so the shutdown has to go through the managers of both.
    ASSERT_TRUE(b->Hook(SHPROBE_NOTE, i2, 0, kPost));
    // The libraries are still open here, which the core needs: the managers it works through are
    // code inside them.
    core.reset();
    EXPECT_EQ(TableOf(i1)[0], add);
    EXPECT_EQ(TableOf(i1)[1], note);
    // Restoring the entries is not enough; the handler objects have to be deleted as well.
    EXPECT_EQ(a->LiveHandlers() + b->LiveHandlers(), 0);
}

}  // namespace
