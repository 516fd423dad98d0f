// The version-5 hook core against probe plug-ins (probe/obprobe.cpp) whose hook managers, hook
// functions and handler objects are written by hand from the protocol. Calls are real virtual
// calls through patched tables; each probe is a library opened from disk, and an unloaded one
// is really closed.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ob/sourcehook/sh5_core.h"
#include "odd_entry.h"
#include "probe_library.h"
#include "target.h"

namespace {

using Lines = std::vector<std::string>;

// The numbers rise with strength, and the core keeps the highest one returned during a call. An
// override still runs the original but replaces its return value; a supercede skips the original
// as well.
constexpr int kIgnored = 0, kHandled = 1, kOverride = 2, kSupercede = 3;
// The mode says what the hooked pointer means: one instance, an instance whose whole table is
// meant, or the table's own address. Any other mode, such as the 3 tried further down, makes Hook
// return 0.
constexpr int kNormal = 0, kVP = 1, kDVP = 2;
constexpr int kPre = 0, kPost = 1;

// Points at the running fixture's log from SetUp to TearDown and is null otherwise. Target's
// methods and Record write through it without a check, so they may be called only while a fixture
// is set up.
Lines *g_lines = nullptr;

// Handed to each probe by Load. Probe lines and Target's "orig" lines land in one log, which is
// what lets a test compare the order of handlers and original. The text is copied into a string,
// so the probe's buffer need not outlive the call.
void Record(void *, const char *line) { g_lines->push_back(line); }

// Its virtual method gives it a table pointer at the front of Target, which pushes ITarget to a
// non-zero offset. Without this base the offset tests would have nothing to adjust.
class IOther {
public:
    virtual int Other() = 0;

protected:
    ~IOther() = default;
};

// ITarget is the second base, so an ITarget* is the object's address plus one pointer.
class Target final : public IOther, public ITarget {
public:
    // The base tells instances apart by result: Add(1, 2) gives 103 on an object built with 100
    // and 203 on one built with 200.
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
    // Takes the same parameter as Twice but multiplies by 3, so a call with 4 shows which slot was
    // reached: 8 from Twice, 12 from here.
    int Thrice(int v) override {
        g_lines->push_back("orig Thrice(" + std::to_string(v) + ")");
        return 3 * v;
    }
    // Returns a reference into the object, so a test can compare addresses and not just values.
    // The index is not checked and must lie in 0..7.
    int &Cell(int i) override {
        g_lines->push_back("orig Cell(" + std::to_string(i) + ")");
        return cells[i];
    }
    // Logs the raw format beside the formatted text. That shows whether the original was handed
    // the caller's own format or "%s" with text already formatted. Text beyond 255 characters is
    // cut by vsnprintf.
    void Print(const char *fmt, ...) override {
        char text[256];
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(text, sizeof text, fmt, ap);
        va_end(ap);
        g_lines->push_back(std::string("orig Print(") + fmt + " -> " + text + ")");
    }
    void Hit(const Info &info, const Vec &dir, int group, void *acc) override {
        g_lines->push_back("orig Hit(" + std::to_string(info.id) + "," + std::to_string(static_cast<int>(dir.x)) + "," +
                           std::to_string(group) + ")");
    }

    // Each cell starts out equal to its index, so an untouched cell 2 reads as 2.
    int cells[8] = {0, 1, 2, 3, 4, 5, 6, 7};

private:
    int base_;
};

// Where ITarget sits in a Target: the this-pointer offset from a Target*.
int ITargetOffset() {
    static Target probe(0);
    // The static_cast moves the pointer to the ITarget part while the reinterpret_cast leaves the
    // address alone, so the difference is the offset in bytes. No method of the static object is
    // called, so nothing is logged.
    return static_cast<int>(reinterpret_cast<char *>(static_cast<ITarget *>(&probe)) - reinterpret_cast<char *>(&probe));
}

// Reads the table pointer stored in the first word of the ITarget part. Indexing the result gives
// a slot: 0 is Add, 1 is Note. All Target objects share this table, so a patch made through one
// instance is met by calls on the others too.
void **TableOf(ITarget *t) { return *reinterpret_cast<void ***>(t); }

// Pairs an opened library with the plug-in id the core knows it by. The arrow operator forwards to
// the library's function table, so p->Hook(...) calls into the probe. The unique_ptr makes a Probe
// movable but not copyable.
struct Probe {
    std::unique_ptr<ObProbeLibrary> library;
    int id;
    const ObProbeApi *operator->() const { return library->Api(); }
};

class ObCore : public ::testing::Test {
public:
    void SetUp() override { g_lines = &lines; }
    void TearDown() override {
        // A null Api() marks a probe that a test has already closed, so only the remaining ones
        // are unloaded. The log pointer is cleared after this loop because unloading can still
        // write "active" and "inactive" lines through Record.
        for (Probe &p : probes)
            if (p.library->Api()) Unload(p);
        g_lines = nullptr;
    }

    // Loaded in order: plug-in ids 1, 2, 3.
    Probe &Load(const std::string &name) {
        // The id follows from the number of probes held, so a test that clears the deque between
        // cases starts again at 1. Such a test must unload its probes first, or the core would
        // still hold hooks under the ids being reused.
        Probe p{std::make_unique<ObProbeLibrary>(name), static_cast<int>(probes.size()) + 1};
        EXPECT_NE(p.library->Api(), nullptr) << name;
        p->Attach(static_cast<SourceHook::ISourceHook *>(&core), p.id, &Record, nullptr);
        // Gives handlers 0 to 15 a neutral start: ignore, value 0, no callback and no context. The
        // last argument is the first parameter to recall with, and -1 means no recall. Tests then
        // change only the handlers they care about.
        for (int n = 0; n < 16; ++n) p->Behave(n, kIgnored, 0, nullptr, nullptr, -1);
        probes.push_back(std::move(p));
        return probes.back();
    }
    // What Metamod:Source does after a plug-in's Unload: the core lets go of it (its handlers
    // are deleted while it is still mapped), then the library closes.
    void Unload(Probe &p) {
        core.UnloadPlugin(p.id);
        // Has to be asked before Close, since the counter is read through the library's own
        // function table.
        EXPECT_EQ(p->LiveHandlers(), 0) << "handlers the core kept after unload";
        p.library->Close();
    }
    // Real calls through the table, as the game makes them.
    static int Add(ITarget *t, int a, int b) {
        // The volatile pointer keeps the compiler from working out the object's type and calling
        // Target::Add directly. A direct call would bypass the patched table, and no handler would
        // run.
        ITarget *volatile through = t;
        return through->Add(a, b);
    }
    // Swapping empties the log while g_lines goes on pointing at the same vector. Each expectation
    // therefore sees only what was logged since the previous Take, and a bare Take() discards
    // lines from the setup.
    Lines Take() {
        Lines out;
        out.swap(lines);
        return out;
    }

    Lines lines;
    simhost::ob::SourceHookV5 core;
    std::deque<Probe> probes;  // references stay valid as probes are added
    Target target{100};
    Target other{200};
    // The conversion already moves the pointer to the ITarget part, so a hook added on t uses
    // offset 0. A hook added on &target has to supply ITargetOffset() instead.
    ITarget *t = &target;
};

// ---- one hooked call: who runs, in which order, and what it returns ---------------------

struct HookSpec {
    int probe;  // 0: A, 1: B
    // One of the OBPROBE_ hook declarations the probe offers. The handler number after it
    // reappears in the log, so handler 0 of probe A on a pre hook of Add logs "A:h0 pre Add(1,2)".
    int decl;
    int handler;
    int post;
    int result;
    int value;
};

// Every case makes the same call, Add(1, 2) on the object with base 100, so an untouched result is
// 103. The expected lines begin with "A:active Add" because the log is not emptied between hooking
// and calling.
struct CallCase {
    const char *name;
    std::vector<HookSpec> hooks;
    int expected;
    Lines expectedLines;
    int postOrigSeen;  // what the handler numbered 9 (a post one, if any) read as the original's value
};

// The value handler 9 reads depends on whether the original ran. With an override to 7 the call
// returns 7 but the post handler reads the original's 103. With a supercede to 7 there is no
// original value, and it reads 7 too.
const std::vector<CallCase> kCallCases = {
    {"a pre handler that ignores leaves the call as it was",
     {{0, OBPROBE_ADD, 0, kPre, kIgnored, 0}},
     103,
     {"A:active Add", "A:h0 pre Add(1,2)", "orig Add(1,2)"},
     -1},
    {"a post handler reads the original's value",
     {{0, OBPROBE_ADD, 9, kPost, kHandled, 0}},
     103,
     {"A:active Add", "orig Add(1,2)", "A:h9 post Add(1,2)"},
     103},
    {"supercede skips the original and returns the handler's value; post handlers still run",
     {{0, OBPROBE_ADD, 0, kPre, kSupercede, 7}, {0, OBPROBE_ADD, 9, kPost, kIgnored, 0}},
     7,
     {"A:active Add", "A:h0 pre Add(1,2)", "A:h9 post Add(1,2)"},
     7},
    {"override runs the original but returns the handler's value",
     {{0, OBPROBE_ADD, 0, kPre, kOverride, 7}, {0, OBPROBE_ADD, 9, kPost, kIgnored, 0}},
     7,
     {"A:active Add", "A:h0 pre Add(1,2)", "orig Add(1,2)", "A:h9 post Add(1,2)"},
     103},
    {"several handlers run in the order they were added, pre before post",
     {{0, OBPROBE_ADD, 2, kPost, kIgnored, 0},
      {0, OBPROBE_ADD, 0, kPre, kIgnored, 0},
      {0, OBPROBE_ADD, 1, kPre, kIgnored, 0}},
     103,
     {"A:active Add", "A:h0 pre Add(1,2)", "A:h1 pre Add(1,2)", "orig Add(1,2)", "A:h2 post Add(1,2)"},
     -1},
    {"the highest result counts: a later ignoring handler does not undo a supercede",
     {{0, OBPROBE_ADD, 0, kPre, kSupercede, 5}, {1, OBPROBE_ADD, 1, kPre, kIgnored, 0}},
     5,
     {"A:active Add", "A:h0 pre Add(1,2)", "B:h1 pre Add(1,2)"},
     -1},
    {"the last overriding handler's value is returned",
     {{0, OBPROBE_ADD, 0, kPre, kOverride, 5}, {1, OBPROBE_ADD, 1, kPre, kOverride, 6}},
     6,
     {"A:active Add", "A:h0 pre Add(1,2)", "B:h1 pre Add(1,2)", "orig Add(1,2)"},
     -1},
    {"two plug-ins on one slot: the first one's hook function runs both, the second is never made active",
     {{0, OBPROBE_ADD, 0, kPre, kIgnored, 0}, {1, OBPROBE_ADD, 1, kPre, kHandled, 0}},
     103,
     {"A:active Add", "A:h0 pre Add(1,2)", "B:h1 pre Add(1,2)", "orig Add(1,2)"},
     -1},
    {"no prototype check between managers: one recorded with other sizes shares the slot",
     {{0, OBPROBE_ADD, 0, kPre, kIgnored, 0}, {1, OBPROBE_ADD_ALT, 1, kPre, kOverride, 9}},
     9,
     {"A:active Add", "A:h0 pre Add(1,2)", "B:h1 pre AddAlt(1,2)", "orig Add(1,2)"},
     -1},
};

TEST_F(ObCore, HookedCallsRunHandlersAndOriginalAsTheResultsSay) {
    // Taken before anything is hooked, so that the end of each case can check that exactly this
    // entry is back in the table.
    void *const original = TableOf(t)[0];
    for (const CallCase &c : kCallCases) {
        SCOPED_TRACE(c.name);
        Probe &a = Load("a");
        Probe &b = Load("b");
        for (const HookSpec &h : c.hooks) {
            Probe &p = h.probe == 0 ? a : b;
            p->Behave(h.handler, h.result, h.value, nullptr, nullptr, -1);
            EXPECT_GT(p->Hook(h.decl, kNormal, t, 0, h.handler, h.post), 0);
        }
        EXPECT_EQ(Add(t, 1, 2), c.expected);
        EXPECT_EQ(Take(), c.expectedLines);
        for (const HookSpec &h : c.hooks)
            if (h.handler == 9) {
                EXPECT_EQ((h.probe == 0 ? a : b)->OrigSeen(9), c.postOrigSeen);
            }
        // B goes first while A's manager holds the slot, so A's unload is the one that empties the
        // slot and restores the table entry.
        Unload(b);
        Unload(a);
        EXPECT_EQ(TableOf(t)[0], original) << "the slot is given back when its last hook goes";
        EXPECT_EQ(Add(t, 1, 2), 103);
        // Restarts the plug-in ids at 1 for the next case. The Take after it drops the lines
        // written by the unloads and the plain call, which would otherwise head the next case's
        // expected lines.
        probes.clear();
        Take();
    }
}

// ---- managers: who is active, hand-over at unload, versions ------------------------------

TEST_F(ObCore, TheFirstManagerIsPatchedInAndTheSlotPassesToTheNextAtUnload) {
    void *const original = TableOf(t)[0];
    Probe &a = Load("a");
    Probe &b = Load("b");
    a->Hook(OBPROBE_ADD, kNormal, t, 0, 0, kPre);
    b->Hook(OBPROBE_ADD, kNormal, t, 0, 1, kPre);
    EXPECT_EQ(TableOf(t)[0], a->HookFunction(OBPROBE_ADD));
    EXPECT_EQ(Take(), (Lines{"A:active Add"}));
    // The lookup takes the address of the table entry, not the function in it. It yields the
    // original while the slot is patched and null once the slot has been given back, as the end of
    // the test checks.
    EXPECT_EQ(core.GetOrigVfnPtrEntry(&TableOf(t)[0]), original);

    Unload(a);
    // The successor is made active before the leaving manager is told it is inactive. B's handler
    // stays hooked throughout, and only the function in the slot changes.
    EXPECT_EQ(Take(), (Lines{"B:active Add", "A:inactive Add"}));
    EXPECT_EQ(TableOf(t)[0], b->HookFunction(OBPROBE_ADD));
    EXPECT_EQ(Add(t, 1, 2), 103);
    EXPECT_EQ(Take(), (Lines{"B:h1 pre Add(1,2)", "orig Add(1,2)"}));

    Unload(b);
    EXPECT_EQ(Take(), (Lines{"B:inactive Add"}));
    EXPECT_EQ(TableOf(t)[0], original);
    EXPECT_EQ(core.GetOrigVfnPtrEntry(&TableOf(t)[0]), nullptr);
}

TEST_F(ObCore, AManagerOfAHigherVersionTakesTheSlot) {
    Probe &a = Load("a");
    Probe &c = Load("c");  // hook-manager version 2
    a->Hook(OBPROBE_ADD, kNormal, t, 0, 0, kPre);
    c->Hook(OBPROBE_ADD, kNormal, t, 0, 1, kPre);
    // C takes the slot although A was there first, because its version is 2 against A's 1. Only
    // the hook function changes hands: handlers still run in the order they were added, A's before
    // C's.
    EXPECT_EQ(Take(), (Lines{"A:active Add", "C:active Add", "A:inactive Add"}));
    EXPECT_EQ(TableOf(t)[0], c->HookFunction(OBPROBE_ADD));
    EXPECT_EQ(Add(t, 1, 2), 103);
    EXPECT_EQ(Take(), (Lines{"A:h0 pre Add(1,2)", "C:h1 pre Add(1,2)", "orig Add(1,2)"}));
    // A later version-1 manager queues behind the others.
    Probe &b = Load("b");
    b->Hook(OBPROBE_ADD, kNormal, t, 0, 2, kPre);
    Unload(c);
    EXPECT_EQ(Take(), (Lines{"A:active Add", "C:inactive Add"}));
    EXPECT_EQ(TableOf(t)[0], a->HookFunction(OBPROBE_ADD));
}

// ---- this-pointer offsets, instances, VP hooks ------------------------------------------

TEST_F(ObCore, AHookAddedThroughAnOffsetSeesThePointerItWasAddedOn) {
    Probe &a = Load("a");
    const int offs = ITargetOffset();
    ASSERT_NE(offs, 0);
    // The table is found at the object's address plus the offset, but the handler is shown the
    // unadjusted pointer. IfaceSeen therefore gives &target, not t, and Unhook is given the same
    // pointer and offset pair.
    EXPECT_GT(a->Hook(OBPROBE_ADD, kNormal, &target, offs, 0, kPre), 0);
    EXPECT_EQ(Add(t, 1, 2), 103);
    EXPECT_EQ(a->IfaceSeen(0), static_cast<void *>(&target));
    EXPECT_EQ(a->Unhook(OBPROBE_ADD, &target, offs, 0, kPre), 1);
}

TEST_F(ObCore, OnlyTheHookedInstanceRunsHandlersAVpHookRunsForEveryInstanceOfTheTable) {
    Probe &a = Load("a");
    a->Hook(OBPROBE_ADD, kNormal, t, 0, 0, kPre);
    Take();
    // Both objects share the patched table, so this call goes through the hook function as well.
    // No handler belongs to this instance, so only the original runs: 1 + 2 + 200 = 203.
    EXPECT_EQ(Add(&other, 1, 2), 203);
    EXPECT_EQ(Take(), (Lines{"orig Add(1,2)"}));

    a->Hook(OBPROBE_ADD, kVP, t, 0, 1, kPre);
    EXPECT_EQ(Add(&other, 1, 2), 203);
    EXPECT_EQ(Take(), (Lines{"A:h1 pre Add(1,2)", "orig Add(1,2)"}));
    EXPECT_EQ(a->IfaceSeen(1), static_cast<void *>(static_cast<ITarget *>(&other)));
    EXPECT_EQ(Add(t, 1, 2), 103);
    EXPECT_EQ(Take(), (Lines{"A:h0 pre Add(1,2)", "A:h1 pre Add(1,2)", "orig Add(1,2)"}));

    // A DVP hook names the table itself.
    a->Hook(OBPROBE_NOTE, kDVP, TableOf(t), 0, 2, kPost);
    Take();
    ITarget *volatile o = &other;
    o->Note(4);
    EXPECT_EQ(Take(), (Lines{"orig Note(4)", "A:h2 post Note(4)"}));
}

// ---- pause, removal ---------------------------------------------------------------------

TEST_F(ObCore, PausedHooksAreSkippedUntilUnpaused) {
    Probe &a = Load("a");
    Probe &b = Load("b");
    // Superceding with 1 makes the result show whether A's handler ran: 103 while the plug-in is
    // paused, 1 once it is running again.
    a->Behave(0, kSupercede, 1, nullptr, nullptr, -1);
    a->Hook(OBPROBE_ADD, kNormal, t, 0, 0, kPre);
    const int id = b->Hook(OBPROBE_ADD, kNormal, t, 0, 1, kPre);
    Take();
    core.SetPluginPaused(a.id, true);
    EXPECT_EQ(Add(t, 1, 2), 103);
    EXPECT_EQ(Take(), (Lines{"B:h1 pre Add(1,2)", "orig Add(1,2)"}));
    EXPECT_TRUE(core.PauseHookByID(id));
    EXPECT_EQ(Add(t, 1, 2), 103);
    EXPECT_EQ(Take(), (Lines{"orig Add(1,2)"}));
    core.SetPluginPaused(a.id, false);
    EXPECT_TRUE(core.UnpauseHookByID(id));
    EXPECT_EQ(Add(t, 1, 2), 1);
    EXPECT_EQ(Take(), (Lines{"A:h0 pre Add(1,2)", "B:h1 pre Add(1,2)"}));
}

TEST_F(ObCore, RemovalMatchesPlugInHandlerPhaseAndPrototype) {
    void *const original = TableOf(t)[0];
    Probe &a = Load("a");
    Probe &b = Load("b");
    a->Hook(OBPROBE_ADD, kNormal, t, 0, 0, kPre);
    EXPECT_EQ(a->Unhook(OBPROBE_ADD, t, 0, 1, kPre), 0) << "another handler";
    EXPECT_EQ(a->Unhook(OBPROBE_ADD, t, 0, 0, kPost), 0) << "another phase";
    EXPECT_EQ(b->Unhook(OBPROBE_ADD, t, 0, 0, kPre), 0) << "another plug-in";
    EXPECT_EQ(a->Unhook(OBPROBE_ADD_ALT, t, 0, 0, kPre), 0) << "a manager whose prototype differs";
    EXPECT_EQ(a->Unhook(OBPROBE_ADD, &other, 0, 0, kPre), 0) << "another instance";
    // The five mismatched attempts before this must have left the one hook and its handler object
    // in place. The matching removal that follows deletes the handler and restores the table
    // entry.
    EXPECT_EQ(a->LiveHandlers(), 1);
    EXPECT_EQ(a->Unhook(OBPROBE_ADD, t, 0, 0, kPre), 1);
    EXPECT_EQ(a->LiveHandlers(), 0);
    EXPECT_EQ(TableOf(t)[0], original);

    // By-reference parameters count as pointers, whatever size they record.
    a->Hook(OBPROBE_HIT, kNormal, t, 0, 0, kPre);
    EXPECT_EQ(a->Unhook(OBPROBE_HIT_LARGER, t, 0, 0, kPre), 1);
    EXPECT_EQ(a->LiveHandlers(), 0);

    const int id = a->Hook(OBPROBE_ADD, kNormal, t, 0, 0, kPre);
    EXPECT_TRUE(core.RemoveHookByID(id));
    EXPECT_FALSE(core.RemoveHookByID(id));
    EXPECT_EQ(TableOf(t)[0], original);
    EXPECT_EQ(a->Hook(OBPROBE_ADD, 3, t, 0, 0, kPre), 0) << "no such mode";
}

// Carries what the callback needs, because a lambda passed as a plain function pointer cannot
// capture anything.
struct SelfRemoval {
    const ObProbeApi *api;
    ITarget *t;
};

TEST_F(ObCore, AHandlerMayRemoveItselfDuringTheCall) {
    Probe &a = Load("a");
    SelfRemoval ctx{a.library->Api(), t};
    a->Behave(0, kIgnored, 0, [](void *c) {
        auto *s = static_cast<SelfRemoval *>(c);
        s->api->Unhook(OBPROBE_ADD, s->t, 0, 0, kPre);
    }, &ctx, -1);
    a->Hook(OBPROBE_ADD, kNormal, t, 0, 0, kPre);
    a->Hook(OBPROBE_ADD, kNormal, t, 0, 1, kPost);
    Take();
    // Handler 0 unhooks itself while the core is walking the handlers. The walk must survive that
    // and still reach the original and the post handler; the removal shows in the next call, where
    // handler 0 is missing.
    EXPECT_EQ(Add(t, 1, 2), 103);
    EXPECT_EQ(Take(), (Lines{"A:h0 pre Add(1,2)", "orig Add(1,2)", "A:h1 post Add(1,2)"}));
    EXPECT_EQ(Add(t, 1, 2), 103);
    EXPECT_EQ(Take(), (Lines{"orig Add(1,2)", "A:h1 post Add(1,2)"}));
    EXPECT_EQ(core.ContextDepth(), 0);

    // The slot's last hook: the slot is given back during the call, the call still ends well.
    void *const original = TableOf(&other)[1];
    SelfRemoval note{a.library->Api(), &other};
    a->Behave(3, kIgnored, 0, [](void *c) {
        auto *s = static_cast<SelfRemoval *>(c);
        s->api->Unhook(OBPROBE_NOTE, s->t, 0, 3, kPre);
    }, &note, -1);
    ITarget *volatile o = &other;
    a->Hook(OBPROBE_NOTE, kNormal, o, 0, 3, kPre);
    Take();
    o->Note(5);
    // "inactive" comes before "orig": the table entry is restored in the middle of the call, yet
    // the running hook function still has to reach the original.
    EXPECT_EQ(Take(), (Lines{"A:h3 pre Note(5)", "A:inactive Note", "orig Note(5)"}));
    EXPECT_EQ(TableOf(&other)[1], original);
    o->Note(6);
    EXPECT_EQ(Take(), (Lines{"orig Note(6)"}));
}

struct UnloadDuring {
    simhost::ob::SourceHookV5 *core;
    int plug;
    // Starts at -1, so the later check for 1 also fails if the callback never ran.
    int depthSeen;
};

TEST_F(ObCore, APlugInUnloadedDuringAHookedCallHandsItsSlotOverAndTheCallGoesOn) {
    void *const original = TableOf(t)[0];
    Probe &b = Load("b");
    Probe &a = Load("a");
    b->Hook(OBPROBE_ADD, kNormal, t, 0, 1, kPre);  // B's manager is the active one
    UnloadDuring ctx{&core, b.id, -1};
    // Calls the core directly and not the fixture's Unload, which would also close the library.
    // B's hook function is still on the stack here, so its code has to stay mapped until the call
    // has returned.
    a->Behave(0, kIgnored, 0, [](void *c) {
        auto *u = static_cast<UnloadDuring *>(c);
        u->depthSeen = u->core->ContextDepth();
        u->core->UnloadPlugin(u->plug);
    }, &ctx, -1);
    a->Hook(OBPROBE_ADD, kNormal, t, 0, 0, kPre);
    b->Hook(OBPROBE_ADD, kNormal, t, 0, 2, kPost);
    Take();
    EXPECT_EQ(Add(t, 1, 2), 103);
    EXPECT_EQ(ctx.depthSeen, 1) << "a library may be closed only when no hooked call runs";
    EXPECT_EQ(Take(), (Lines{"B:h1 pre Add(1,2)", "A:h0 pre Add(1,2)", "A:active Add", "B:inactive Add",
                             "orig Add(1,2)"}))
        << "B's post handler went with B, the call itself went on";
    EXPECT_EQ(core.ContextDepth(), 0);
    EXPECT_EQ(b->LiveHandlers(), 0);
    // Only now, with the context depth back at 0, is no code of B's library running any more.
    b.library->Close();
    EXPECT_EQ(TableOf(t)[0], a->HookFunction(OBPROBE_ADD));
    // Removes the callback, which would otherwise ask the core to unload B a second time on the
    // next call.
    a->Behave(0, kIgnored, 0, nullptr, nullptr, -1);
    EXPECT_EQ(Add(t, 1, 2), 103);
    EXPECT_EQ(Take(), (Lines{"A:h0 pre Add(1,2)", "orig Add(1,2)"}));
    Unload(a);
    EXPECT_EQ(TableOf(t)[0], original);
}

// ---- re-entrancy, SH_CALL, recalls ------------------------------------------------------

struct Nested {
    ITarget *t;
    // Doubles as the recursion guard: 0 before the callback has run, -1 while the inner call is
    // under way, then the inner result. The inner run of the handler sees -1 and returns early,
    // which stops endless nesting.
    int result;
};

TEST_F(ObCore, AHandlerThatCallsTheHookedMethodAgainGetsItsOwnContext) {
    Probe &a = Load("a");
    Nested ctx{t, 0};
    a->Behave(0, kOverride, 50, [](void *c) {
        auto *n = static_cast<Nested *>(c);
        if (n->result != 0) return;  // the inner call's run of this handler
        n->result = -1;
        n->result = ObCore::Add(n->t, 5, 6);
    }, &ctx, -1);
    a->Hook(OBPROBE_ADD, kNormal, t, 0, 0, kPre);
    a->Hook(OBPROBE_ADD, kNormal, t, 0, 9, kPost);
    Take();
    EXPECT_EQ(Add(t, 1, 2), 50);
    EXPECT_EQ(ctx.result, 50);
    EXPECT_EQ(Take(), (Lines{"A:h0 pre Add(1,2)", "A:h0 pre Add(5,6)", "orig Add(5,6)", "A:h9 post Add(5,6)",
                             "orig Add(1,2)", "A:h9 post Add(1,2)"}));
    // The inner original returns 5 + 6 + 100 = 111 and the outer one 1 + 2 + 100 = 103. Reading
    // 103 last shows that the inner call did not overwrite the outer call's state.
    EXPECT_EQ(a->OrigSeen(9), 103) << "the outer call's original value, after the inner call ended";
    EXPECT_EQ(core.ContextDepth(), 0);
}

TEST_F(ObCore, CallingPastTheHooksRunsOnlyTheOriginal) {
    Probe &a = Load("a");
    // Not hooked anywhere yet: the ignore request is taken back by ResetIgnoreHooks.
    EXPECT_EQ(a->CallOriginalAdd(t, 1, 2), 103);
    EXPECT_EQ(core.ContextDepth(), 0);
    // With a handler that supercedes with 1, the result alone tells the two paths apart: 103 means
    // the hooks were passed by, 1 means they ran.
    a->Behave(0, kSupercede, 1, nullptr, nullptr, -1);
    a->Hook(OBPROBE_ADD, kNormal, t, 0, 0, kPre);
    Take();
    EXPECT_EQ(a->CallOriginalAdd(t, 1, 2), 103);
    EXPECT_EQ(Take(), (Lines{"orig Add(1,2)"}));
    EXPECT_EQ(core.ContextDepth(), 0);
    // Nothing lingers: the next ordinary call is hooked again.
    EXPECT_EQ(Add(t, 1, 2), 1);
    EXPECT_EQ(Take(), (Lines{"A:h0 pre Add(1,2)"}));
}

struct RecallCase {
    const char *name;
    int recallResult;  // the recalling handler's result
    int recallValue;
    bool secondPlugIn;  // the handler after it belongs to B
    int expected;
    Lines expectedLines;
};

// Handler 0 recalls with 50 in place of the first parameter, so the original gives 50 + 2 + 100 =
// 152. The rest of the call runs inside the recall and must not run again afterwards, hence a
// single "orig" line in each case.
TEST_F(ObCore, ARecallRunsTheRestOfTheCallWithTheNewParameters) {
    const std::vector<RecallCase> cases = {
        {"ignored recall: later handlers and the original see the new parameters, once",
         kIgnored, 0, false, 152,
         {"A:h0 pre Add(1,2)", "A:h1 pre Add(50,2)", "orig Add(50,2)", "A:h9 post Add(50,2)"}},
        {"a plug-in that never recalls still runs inside another's recall",
         kIgnored, 0, true, 152,
         {"A:h0 pre Add(1,2)", "B:h1 pre Add(50,2)", "orig Add(50,2)", "A:h9 post Add(50,2)"}},
        {"an overriding recall keeps its value through the recalled call",
         kOverride, 9, false, 9,
         {"A:h0 pre Add(1,2)", "A:h1 pre Add(50,2)", "orig Add(50,2)", "A:h9 post Add(50,2)"}},
    };
    for (const RecallCase &c : cases) {
        SCOPED_TRACE(c.name);
        Probe &a = Load("a");
        Probe &b = Load("b");
        a->Behave(0, c.recallResult, c.recallValue, nullptr, nullptr, 50);
        a->Hook(OBPROBE_ADD, kNormal, t, 0, 0, kPre);
        (c.secondPlugIn ? b : a)->Hook(OBPROBE_ADD, kNormal, t, 0, 1, kPre);
        a->Hook(OBPROBE_ADD, kNormal, t, 0, 9, kPost);
        Take();
        EXPECT_EQ(Add(t, 1, 2), c.expected);
        EXPECT_EQ(Take(), c.expectedLines);
        EXPECT_EQ(core.ContextDepth(), 0);
        Unload(b);
        Unload(a);
        probes.clear();
        Take();
    }
}

// ---- references, variadic formats, manual hooks -----------------------------------------

TEST_F(ObCore, AReferenceReturnIsCarriedAsAPointer) {
    Probe &a = Load("a");
    a->Hook(OBPROBE_CELL, kNormal, t, 0, 9, kPost);
    Take();
    ITarget *volatile through = t;
    // Comparing addresses shows that the caller gets the object's own cell and not a copy of its
    // value.
    EXPECT_EQ(&through->Cell(2), &target.cells[2]);
    EXPECT_EQ(a->OrigSeen(9), 2);
    // For Cell the value selects one of the probe's own cells, so an override with 3 returns the
    // address Cells() + 3.
    a->Behave(0, kOverride, 3, nullptr, nullptr, -1);
    a->Hook(OBPROBE_CELL, kNormal, t, 0, 0, kPre);
    // Changes the cell from its starting 5, so the 55 read by the post handler must have come
    // through the original's reference.
    target.cells[5] = 55;
    EXPECT_EQ(&through->Cell(5), a->Cells() + 3);
    EXPECT_EQ(a->OrigSeen(9), 55) << "post handlers read the original's reference";
    EXPECT_EQ(Take(), (Lines{"orig Cell(2)", "A:h9 post Cell(2)", "A:h0 pre Cell(5)", "orig Cell(5)",
                             "A:h9 post Cell(5)"}));
}

TEST_F(ObCore, AVariadicHookHandsTheFormattedTextAndCallsTheOriginalWithIt) {
    Probe &a = Load("a");
    a->Hook(OBPROBE_PRINT, kNormal, t, 0, 0, kPre);
    Take();
    ITarget *volatile through = t;
    // The handler gets the finished text "x=5 y=abc". The original then receives "%s" with that
    // text as its argument, so a percent sign in the text would not be expanded a second time.
    through->Print("x=%d y=%s", 5, "abc");
    EXPECT_EQ(Take(), (Lines{"A:h0 pre Print(x=5 y=abc)", "orig Print(%s -> x=5 y=abc)"}));
}

struct ManualCase {
    const char *name;
    int result;
    Lines expectedLines;
};

TEST_F(ObCore, AFourParameterManualHookOnTheObjectReachesTheSlotThroughItsOffset) {
    const std::vector<ManualCase> cases = {
        {"pre, ignoring", kIgnored, {"A:h0 pre Hit(7,head,3,2,null)", "B:h1 pre Hit(7,head,3,2,null)", "orig Hit(7,3,2)"}},
        {"pre, superceding", kSupercede, {"A:h0 pre Hit(7,head,3,2,null)", "B:h1 pre Hit(7,head,3,2,null)"}},
    };
    const int offs = ITargetOffset();
    for (const ManualCase &c : cases) {
        SCOPED_TRACE(c.name);
        Probe &a = Load("a");
        Probe &b = Load("b");
        // Sets the hook to table slot 6, which is Hit, and stores the this-pointer offset in the
        // declaration itself. The hooks below can therefore be added on &target with offset 0, and
        // their handlers see that same pointer.
        a->Reconfigure(OBPROBE_HIT, 6, 0, offs);
        b->Reconfigure(OBPROBE_HIT, 6, 0, offs);
        a->Behave(0, c.result, 0, nullptr, nullptr, -1);
        EXPECT_GT(a->Hook(OBPROBE_HIT, kNormal, &target, 0, 0, kPre), 0);
        EXPECT_GT(b->Hook(OBPROBE_HIT, kNormal, &target, 0, 1, kPre), 0);
        Take();
        Info info{7, "head"};
        Vec dir{3, 0, 0};
        ITarget *volatile through = t;
        through->Hit(info, dir, 2, nullptr);
        EXPECT_EQ(Take(), c.expectedLines);
        EXPECT_EQ(a->IfaceSeen(0), static_cast<void *>(&target));
        Unload(b);
        Unload(a);
        probes.clear();
        Take();
    }
}

TEST_F(ObCore, ReconfiguringAManualHookDropsItsHooksAndMovesItToAnotherSlot) {
    Probe &a = Load("a");
    Probe &b = Load("b");
    a->Hook(OBPROBE_MANUAL, kNormal, t, 0, 0, kPre);
    b->Hook(OBPROBE_MANUAL, kNormal, t, 0, 1, kPre);
    Take();
    ITarget *volatile through = t;
    EXPECT_EQ(through->Twice(4), 8);
    EXPECT_EQ(Take(), (Lines{"A:h0 pre Manual(4)", "B:h1 pre Manual(4)", "orig Twice(4)"}));

    // Moves A's declaration from the slot of Twice to slot 3, which is Thrice. Only A's hooks are
    // dropped; B keeps its own setting, so its handler goes on running for Twice.
    a->Reconfigure(OBPROBE_MANUAL, 3, 0, 0);
    EXPECT_EQ(a->LiveHandlers(), 0);
    EXPECT_EQ(Take(), (Lines{"B:active Manual", "A:inactive Manual"})) << "B's hooks go on under B's manager";
    EXPECT_EQ(through->Twice(4), 8);
    EXPECT_EQ(Take(), (Lines{"B:h1 pre Manual(4)", "orig Twice(4)"}));
    a->Hook(OBPROBE_MANUAL, kNormal, t, 0, 0, kPre);
    Take();
    EXPECT_EQ(through->Thrice(4), 12);
    EXPECT_EQ(Take(), (Lines{"A:h0 pre Manual(4)", "orig Thrice(4)"}));
}

// ---- a plug-in built from the sdk macros beside the hand-written ones ----------------------

Lines WithoutManagerLines(const Lines &in) {
    Lines out;
    // Matching the colon and the trailing space keeps handler lines such as "B:h1 pre Add(1,2)",
    // and ":active " does not match inside ":inactive ", which is why both are tested.
    for (const std::string &l : in)
        if (l.find(":active ") == std::string::npos && l.find(":inactive ") == std::string::npos) out.push_back(l);
    return out;
}

TEST_F(ObCore, MacroBuiltAndHandWrittenPlugInsRunEachOthersHandlers) {
    Probe &m = Load("m");
    Probe &b = Load("b");
    // The macros' hook function is patched in and runs the probe's handlers.
    m->Hook(OBPROBE_ADD, kNormal, t, 0, 0, kPre);
    b->Behave(1, kSupercede, 7, nullptr, nullptr, -1);
    b->Hook(OBPROBE_ADD, kNormal, t, 0, 1, kPre);
    b->Hook(OBPROBE_ADD, kNormal, t, 0, 9, kPost);
    EXPECT_EQ(TableOf(t)[0], m->HookFunction(OBPROBE_ADD));
    Take();
    EXPECT_EQ(Add(t, 1, 2), 7);
    EXPECT_EQ(WithoutManagerLines(Take()), (Lines{"M:h0 pre Add(1,2)", "B:h1 pre Add(1,2)", "B:h9 post Add(1,2)"}));
    EXPECT_EQ(b->OrigSeen(9), 7);
    // SH_CALL of the macros passes the probe's handlers too.
    EXPECT_EQ(m->CallOriginalAdd(t, 1, 2), 103);
    EXPECT_EQ(Take(), (Lines{"orig Add(1,2)"}));
    // A recall of the macros goes on into the probe's handler with the new parameters.
    m->Behave(0, kIgnored, 0, nullptr, nullptr, 50);
    // B has to stop superceding here, or the original would be skipped and the recalled 50 + 2 +
    // 100 = 152 would never be returned.
    b->Behave(1, kIgnored, 0, nullptr, nullptr, -1);
    EXPECT_EQ(Add(t, 1, 2), 152);
    EXPECT_EQ(Take(), (Lines{"M:h0 pre Add(1,2)", "B:h1 pre Add(50,2)", "orig Add(50,2)", "B:h9 post Add(50,2)"}));
    EXPECT_EQ(core.ContextDepth(), 0);
}

TEST_F(ObCore, AHandWrittenHookFunctionRunsTheMacroBuiltHandlersAndHandsTheSlotOver) {
    Probe &b = Load("b");
    Probe &m = Load("m");
    b->Hook(OBPROBE_ADD, kNormal, t, 0, 1, kPre);
    m->Behave(0, kOverride, 5, nullptr, nullptr, -1);
    m->Hook(OBPROBE_ADD, kNormal, t, 0, 0, kPre);
    m->Hook(OBPROBE_ADD, kNormal, t, 0, 9, kPost);
    // B hooked first, so its hand-written function holds the slot and has to run M's handlers, the
    // reverse of the previous test.
    EXPECT_EQ(TableOf(t)[0], b->HookFunction(OBPROBE_ADD));
    Take();
    EXPECT_EQ(Add(t, 1, 2), 5);
    EXPECT_EQ(Take(), (Lines{"B:h1 pre Add(1,2)", "M:h0 pre Add(1,2)", "orig Add(1,2)", "M:h9 post Add(1,2)"}));
    EXPECT_EQ(m->OrigSeen(9), 103);
    EXPECT_EQ(m->IfaceSeen(0), static_cast<void *>(t));
    Unload(b);
    EXPECT_EQ(TableOf(t)[0], m->HookFunction(OBPROBE_ADD)) << "the macros' manager took the slot";
    Take();
    EXPECT_EQ(Add(t, 1, 2), 5);
    EXPECT_EQ(Take(), (Lines{"M:h0 pre Add(1,2)", "orig Add(1,2)", "M:h9 post Add(1,2)"}));
    EXPECT_EQ(m->Unhook(OBPROBE_ADD, t, 0, 0, kPre), 1);
    EXPECT_EQ(m->Unhook(OBPROBE_ADD, t, 0, 9, kPost), 1);
    // Both of M's hooks were removed one by one and B's went with its unload, so the core must
    // hold none before TearDown.
    EXPECT_EQ(core.LiveHookCount(), 0);
}

// ---- an original entry at an odd address -------------------------------------------------

TEST_F(ObCore, AnOddOriginalEntryIsReachedThroughAJump) {
    // A table of our own (writable data) whose Add entry starts at an odd address.
    static void *table[8];
    table[0] = OddAddEntry();
    // Checks the precondition: with an even address the test would pass without exercising the
    // jump. In the Itanium C++ ABI's usual member function pointers the low bit marks a virtual
    // function, so an odd code address cannot be stored there as it stands.
    ASSERT_NE(reinterpret_cast<std::uintptr_t>(table[0]) & 1u, 0u);
    struct Fake {
        void **vptr;
    } fake{table};
    // A virtual call needs only the table pointer in the object's first word, so this one-field
    // struct can stand as an ITarget. Just slot 0 is filled and the others are null, so Add is the
    // only method that may be called on it.
    auto *ft = reinterpret_cast<ITarget *>(&fake);
    Probe &a = Load("a");
    a->Hook(OBPROBE_ADD, kNormal, ft, 0, 0, kPre);
    // 1003 identifies the odd entry, since Target's own Add with base 100 would give 103.
    EXPECT_EQ(Add(ft, 1, 2), 1003);
    EXPECT_TRUE(a->Unhook(OBPROBE_ADD, ft, 0, 0, kPre));
    EXPECT_EQ(table[0], OddAddEntry());
}

}  // namespace
