// The timer list's pump against the list it replaced (bench/baseline/timers_baseline.*), in one
// run. Sweeps the number of pending timers (16 to 8,192) with none, one in eight or all of them
// due at each pump; a due timer re-arms itself from its callback with the same delay, as a
// bleeding chain does, the others wait far in the future. Then a full server's worth of timers
// (64 bleeding chains, skull cameras and gib removals) pumped for ten simulated minutes.
//
//   timers_bench            the table: instructions per pump (callgrind, when valgrind is
//                           installed), nanoseconds per pump and heap allocations per pump
//   timers_bench --counted  the measured regions alone (what the table runs under callgrind)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/baseline/timers_baseline.h"
#include "bench/callgrind_regions.h"
#include "plugin/timers.h"

// Every heap allocation of the program goes through these (linked with --wrap; not on Windows,
// where the column stays 0).
namespace {
long g_allocations = 0;
}
#if !defined(_WIN32)
extern "C" {
void *__real_malloc(size_t size);
void *__real_calloc(size_t count, size_t size);
void *__real_realloc(void *block, size_t size);
void *__wrap_malloc(size_t size) {
    ++g_allocations;
    return __real_malloc(size);
}
void *__wrap_calloc(size_t count, size_t size) {
    ++g_allocations;
    return __real_calloc(count, size);
}
void *__wrap_realloc(void *block, size_t size) {
    ++g_allocations;
    return __real_realloc(block, size);
}
}
#endif

namespace {
float g_now = 100.0f;

const float kRearm = 1.0f;     // a due timer's delay, again and again
const float kFar = 1.0e6f;     // a timer that never comes due in the run
const int kPending[] = {16, 64, 256, 1024, 4096, 8192};
enum Due { kNone, kSome, kAll };
const char *const kDueNames[] = {"none", "1 in 8", "all"};

template <class List>
struct Rearming {
    static List *list;
    static void Fire(void **args) { list->CreateTimer(kRearm, Fire, args, 1, 0, nullptr); }
};
template <class List>
List *Rearming<List>::list = nullptr;

bool IsDue(Due due, int i) { return due == kAll || (due == kSome && i % 8 == 0); }

// Pumps per measurement: enough that small lists are measured over many pumps, one pump at
// the largest.
int PumpsFor(int pending) { return std::max(1, 8192 / pending); }

struct Measure {
    double ns = 0;
    double allocations = 0;
};

// One sweep case on one list: set up, one pump to settle, then `pumps` measured pumps, each a
// re-arm interval after the last so the same timers are due again.
template <class List>
Measure RunCase(int pending, Due due, bool counted) {
    g_now = 100.0f;
    List list;
    Rearming<List>::list = &list;
    void *arg[1] = {nullptr};
    for (int i = 0; i < pending; ++i)
        list.CreateTimer(IsDue(due, i) ? kRearm : kFar, Rearming<List>::Fire, arg, 1, 0, nullptr);
    g_now += kRearm;
    list.Run();
    int pumps = PumpsFor(pending);
    long allocations = g_allocations;
    auto start = std::chrono::steady_clock::now();
    if (counted) benchcg::Begin();
    for (int p = 0; p < pumps; ++p) {
        g_now += kRearm;
        list.Run();
    }
    if (counted) benchcg::End();
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    Measure m;
    m.ns = ns / pumps;
    m.allocations = double(g_allocations - allocations) / pumps;
    return m;
}

const int kServerFrames = 66 * 600;

template <class List>
Measure RunServer(bool counted) {
    struct Chain {
        static void Fire(void **args) { Rearming<List>::list->CreateTimer(5.0f, Fire, args, 1, 0, nullptr); }
    };
    g_now = 0.0f;
    List list;
    Rearming<List>::list = &list;
    void *arg[1] = {nullptr};
    for (int i = 0; i < 64 * 3; ++i) list.CreateTimer(0.1f * (i % 50), Chain::Fire, arg, 1, 0, nullptr);
    long allocations = g_allocations;
    auto start = std::chrono::steady_clock::now();
    if (counted) benchcg::Begin();
    for (int f = 0; f < kServerFrames; ++f) {
        g_now += 1.0f / 66.0f;
        list.Run();
    }
    if (counted) benchcg::End();
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    Measure m;
    m.ns = ns / kServerFrames;
    m.allocations = double(g_allocations - allocations) / kServerFrames;
    return m;
}

// Every measured region in a fixed order: each case on the baseline, then on the new list.
template <class Visit>
void EachRegion(Visit visit) {
    for (int pending : kPending)
        for (int due = kNone; due <= kAll; ++due) {
            visit(RunCase<CTimerMngrBaseline>(pending, Due(due), benchcg::Counting()));
            visit(RunCase<CTimerMngr>(pending, Due(due), benchcg::Counting()));
        }
    visit(RunServer<CTimerMngrBaseline>(benchcg::Counting()));
    visit(RunServer<CTimerMngr>(benchcg::Counting()));
}

int DueCount(int pending, Due due) {
    int n = 0;
    for (int i = 0; i < pending; ++i) n += IsDue(due, i);
    return n;
}

}  // namespace

float UTIL_RealTime() { return g_now; }

int main(int argc, char **argv) {
    if (argc > 1 && std::strcmp(argv[1], "--counted") == 0) {
        EachRegion([](const Measure &) {});
        return 0;
    }

    // Times: the best of three runs of every region.
    std::vector<Measure> best;
    for (int round = 0; round < 3; ++round) {
        size_t at = 0;
        EachRegion([&](const Measure &m) {
            if (at == best.size()) best.push_back(m);
            else if (m.ns < best[at].ns) best[at].ns = m.ns;
            ++at;
        });
    }
    std::vector<uint64_t> instr = benchcg::CountRegions("--counted");
    bool haveInstr = instr.size() == best.size();

    std::printf("Timer list: one pump (Run) with N pending timers, the due ones re-arming themselves;\n"
                "baseline = the list before the one-pass pump, new = plugin/timers.cpp. Same run, same cases.\n");
    if (!haveInstr) std::printf("(valgrind not available: no instruction counts)\n");
    std::printf("%8s %7s %6s | %15s %15s %8s | %11s %11s | %13s\n", "pending", "due", "fired", "instr baseline",
                "instr new", "ratio", "ns baseline", "ns new", "allocs b/new");
    size_t at = 0;
    auto row = [&](const char *pendingText, const char *dueText, int fired, double scale) {
        const Measure &b = best[at], &n = best[at + 1];
        char ib[32] = "-", in[32] = "-", ratio[32] = "-";
        if (haveInstr) {
            double bi = instr[at] / scale, ni = instr[at + 1] / scale;
            std::snprintf(ib, sizeof(ib), "%.0f", bi);
            std::snprintf(in, sizeof(in), "%.0f", ni);
            std::snprintf(ratio, sizeof(ratio), "%.1fx", bi / (ni > 0 ? ni : 1));
        }
        char firedText[16];
        std::snprintf(firedText, sizeof(firedText), "%d", fired);
        std::printf("%8s %7s %6s | %15s %15s %8s | %11.0f %11.0f | %6.2f/%-6.2f\n", pendingText, dueText,
                    fired >= 0 ? firedText : "", ib, in, ratio, b.ns, n.ns, b.allocations, n.allocations);
        at += 2;
    };
    for (int pending : kPending)
        for (int due = kNone; due <= kAll; ++due) {
            char text[16];
            std::snprintf(text, sizeof(text), "%d", pending);
            row(text, kDueNames[due], DueCount(pending, Due(due)), PumpsFor(pending));
        }
    std::printf("\nA full server, 192 timers (bleeding chains re-arming every 5 s), per server frame over ten minutes:\n");
    row("192", "mixed", -1, kServerFrames);
    return 0;
}
