// Exact instruction counts of a benchmark's measured regions, without a script around it: the
// benchmark runs itself once more under callgrind (collection off at the start), brackets each
// region with Begin/End, and reads one dump per region back in order. Without valgrind on the
// machine the counts are simply missing and the table shows times only.
#pragma once
#if !defined(_WIN32)
#include <unistd.h>
#include <valgrind/callgrind.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace benchcg {

#if defined(_WIN32)
// Built for Windows (run under wine), the benchmarks give times only.
inline bool Counting() { return false; }
inline void Begin() {}
inline void End() {}
inline std::vector<uint64_t> CountRegions(const std::string &) { return {}; }
#else
inline bool Counting() { return RUNNING_ON_VALGRIND != 0; }

// In the counted run: each Begin/End pair becomes one dump. Outside valgrind these do nothing.
inline void Begin() { CALLGRIND_TOGGLE_COLLECT; }
inline void End() {
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS;
}

inline bool ValgrindInstalled() { return std::system("valgrind --version >/dev/null 2>&1") == 0; }

// Runs this program with `args` under callgrind and returns the instruction count of each region
// it bracketed, in order; empty when valgrind is missing or the run failed.
inline std::vector<uint64_t> CountRegions(const std::string &args) {
    std::vector<uint64_t> counts;
    if (Counting() || !ValgrindInstalled()) return counts;
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0) return counts;
    self[n] = '\0';
    char dir[] = "/tmp/benchcg.XXXXXX";
    if (!mkdtemp(dir)) return counts;
    std::string out = std::string(dir) + "/cg";
    std::string cmd = "valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=" + out + " '" + self +
                      "' " + args + " >/dev/null 2>&1";
    bool ran = std::system(cmd.c_str()) == 0;
    for (int i = 1;; ++i) {
        std::string file = out + "." + std::to_string(i);
        std::FILE *f = std::fopen(file.c_str(), "r");
        if (!f) break;
        char line[512];
        unsigned long long total = 0;
        bool seen = false;
        while (!seen && std::fgets(line, sizeof(line), f))
            seen = std::sscanf(line, "summary: %llu", &total) == 1 || std::sscanf(line, "totals: %llu", &total) == 1;
        std::fclose(f);
        std::remove(file.c_str());
        counts.push_back(total);
    }
    std::remove(out.c_str());
    rmdir(dir);
    if (!ran) counts.clear();
    return counts;
}
#endif

}  // namespace benchcg
