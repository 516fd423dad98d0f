// A 64-player firefight on the simulated server, with Crimzor loaded and without it, side by
// side: bullets that hit (8, 32 and 128 per tick; 32 with every 4th in the head), and a tick
// in which all 64 players bleed. For each case it reports instructions per hit (or per
// bleeding pulse), heap allocations per hit (the whole process's, and those of the plug-in's
// own code), and the share of a 15 ms tick at the instructions per second this machine ran in
// the same run.
//
// Only the game's own work for the case is measured: the shots (the game's trace, the
// victim's TraceAttack, its blood effect, the damage and its event, and whatever the plug-in
// does on the way), or the one frame the bleeding pulses in. What sets a tick up (health
// back to full, the engine's record of effects cleared) stays outside.
//
//   firefight_bench            both servers natively (timing, allocations; the fastest of three
//                              passes), then itself under callgrind for the instruction counts;
//                              prints rows of the benchmark table (scripts/bench.sh)
//   firefight_bench --counted  the instruction pass (run under callgrind by the above)
#include <valgrind/callgrind.h>
#include <valgrind/valgrind.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "host/shared/sim_combat.h"
#include "sim_testkit.h"

namespace {

constexpr int kPlayers = 64;
constexpr int kHalf = kPlayers / 2;
constexpr float kDamage = 10.0f;
constexpr double kTickSeconds = 0.015;
constexpr int kPulseFrames = 4;  // bleeding pulses measured

struct Case {
    const char *key;
    const char *what;
    int hits;        // per tick; 0: the bleeding case
    int headEvery;   // every n-th hit in the head; 0: none
    int ticks;       // measured ticks
};

const Case kCases[] = {
    {"hits8", "8 chest hits per tick", 8, 0, 48},
    {"hits32", "32 chest hits per tick", 32, 0, 12},
    {"hits128", "128 chest hits per tick", 128, 0, 4},
    {"head32", "32 hits per tick, every 4th a head shot", 32, 4, 12},
    {"bleed", "64 players bleeding, all pulsing in one tick", 0, 0, kPulseFrames},
};

struct Measured {
    double seconds = 0;  // native time of the measured work
    long units = 0;      // hits, or bleeding pulses
    alloccount::Counts allocs;
};

// When the bleeding pulses, as the server with the plug-in found it. The server without the
// plug-in measures the same frames after its own hurt tick.
struct PulseSchedule {
    int dryFrames = 0;  // frames run to find the pulses
    int first = 0;      // the first measured pulse's frame, counted after those
    int period = 0;
};

class Firefight {
public:
    explicit Firefight(bool withPlugin) : withPlugin_(withPlugin) {
        simtest::GameLayout layout;
        layout.withPlugin = withPlugin;
        layout.withLoaderFile = withPlugin;
        root_ = std::make_unique<simtest::GameRoot>(layout);
        simhost::SimServerOptions options;
        options.gameDir = root_->GameDir();
        options.map = "de_dust";
        options.maxClients = kPlayers;
        server_ = std::make_unique<simhost::SimServer>(options);
        server_->Start();
        for (int i = 1; i <= kPlayers; ++i) {
            if (server_->AddBot("P" + std::to_string(i)) != i) Fail("a bot did not get its slot");
        }
        combat_ = server_->Combat();
        if (!combat_) Fail("the game offers no combat");
        // A ring far from the map's walls: each shot crosses the middle, past nobody, and
        // every player hears every hit.
        for (int i = 0; i < kPlayers; ++i) {
            double angle = 2 * M_PI * i / kPlayers;
            Vector at(3000.0f + 1000.0f * (float)std::cos(angle), 3000.0f + 1000.0f * (float)std::sin(angle), 0.0f);
            combat_->MovePlayer(Edict(i), at);
        }
        server_->RunFrames(10);
        if (withPlugin && !alloccount::Watch(simtest::PluginFileName())) Fail("the plug-in is not mapped");
    }
    ~Firefight() {
        alloccount::Unwatch();
        server_->Shutdown();
    }

    Measured Hits(const Case &c, const char *label) {
        for (int t = 0; t < 4; ++t) Tick(c, nullptr);  // warm: pools and tables as in a running game
        Measured m;
        for (int t = 0; t < c.ticks; ++t) Tick(c, &m);
        CALLGRIND_DUMP_STATS_AT(label);
        return m;
    }

    // Hurts everybody in one tick so that all start bleeding together, then measures the frames
    // in which their pulses come. With the plug-in the schedule is found (and checked); without
    // it the same frames are measured.
    Measured Bleeding(PulseSchedule *schedule, const char *label) {
        if (withPlugin_) server_->Command("vrax_time_between_bleeding 1");
        for (int i = 0; i < kPlayers; ++i) combat_->SetHealth(Edict(i), 25);
        for (int i = 0; i < kPlayers; ++i) Shoot(i, (i + kHalf) % kPlayers, 0);
        server_->Observer().Clear();
        if (withPlugin_) FindPulses(schedule);
        else server_->RunFrames(schedule->dryFrames);
        Measured m;
        int frame = 0;
        auto runTo = [&](int target) {
            for (; frame < target; ++frame) server_->RunFrames(1);
        };
        for (int p = 0; p < kPulseFrames; ++p) {
            runTo(schedule->first + p * schedule->period);
            server_->Observer().Clear();
            Begin();
            server_->RunFrames(1);
            End(&m);
            ++frame;
            if (withPlugin_ && BloodImpacts() < kPlayers) Fail("the measured frame held no pulse of every player");
            m.units += kPlayers;
        }
        CALLGRIND_DUMP_STATS_AT(label);
        return m;
    }

private:
    [[noreturn]] static void Fail(const char *why) {
        std::fprintf(stderr, "firefight_bench: %s\n", why);
        std::exit(1);
    }

    edict_t *Edict(int player) { return server_->EdictOfSlot(player + 1); }

    void Shoot(int shooter, int victim, int hitgroup) {
        SimShot shot{};
        if (!combat_->Shoot(Edict(shooter), Edict(victim), hitgroup, "ak47", kDamage, &shot) || !shot.hit)
            Fail("a shot missed");
    }

    void Begin() {
        alloccount::Open();
        start_ = std::chrono::steady_clock::now();
        CALLGRIND_TOGGLE_COLLECT;
    }
    void End(Measured *m) {
        CALLGRIND_TOGGLE_COLLECT;
        m->seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        alloccount::Counts c = alloccount::Close();
        m->allocs.process += c.process;
        m->allocs.module += c.module;
    }

    // One tick of the firefight: the shots (measured when `m` is given), then the frame.
    void Tick(const Case &c, Measured *m) {
        for (int i = 0; i < kPlayers; ++i) combat_->SetHealth(Edict(i), 100);
        server_->Observer().Clear();
        if (m) Begin();
        for (int k = 0; k < c.hits; ++k) {
            int hitgroup = c.headEvery && k % c.headEvery == c.headEvery - 1 ? 1 : 2;
            Shoot(k % kPlayers, (k + kHalf) % kPlayers, hitgroup);
        }
        if (m) {
            End(m);
            m->units += c.hits;
        }
        server_->RunFrames(1);
    }

    int BloodImpacts() {
        int n = 0;
        for (const auto &e : server_->Observer().Effects()) n += e.name == "bloodimpact";
        return n;
    }

    // Runs frames until the bleeding has pulsed twice; the measured pass, counting its frames
    // from here, then finds the next pulse one period on.
    void FindPulses(PulseSchedule *schedule) {
        int frame = 0, seen = 0, last = -1;
        while (seen < 2 && frame < 2000) {
            server_->Observer().Clear();
            server_->RunFrames(1);
            if (BloodImpacts() >= kPlayers) {
                if (seen++) schedule->period = frame - last;
                last = frame;
            }
            ++frame;
        }
        if (seen < 2 || schedule->period <= 0) Fail("the bleeding never pulsed twice");
        schedule->dryFrames = frame;
        schedule->first = schedule->period - 1;
    }

    bool withPlugin_;
    std::unique_ptr<simtest::GameRoot> root_;
    std::unique_ptr<simhost::SimServer> server_;
    ISimCombat *combat_ = nullptr;
    std::chrono::steady_clock::time_point start_;
};

// Both servers, every case; the label of each callgrind dump is "<case>/<with|without>".
std::map<std::string, Measured> RunAll() {
    std::map<std::string, Measured> results;
    PulseSchedule schedule;
    for (bool withPlugin : {true, false}) {
        Firefight fight(withPlugin);
        for (const Case &c : kCases) {
            std::string label = std::string(c.key) + (withPlugin ? "/with" : "/without");
            results[label] = c.hits ? fight.Hits(c, label.c_str()) : fight.Bleeding(&schedule, label.c_str());
        }
    }
    return results;
}

// Instructions per dump label, read from the callgrind files of the counted pass.
std::map<std::string, double> CountUnderCallgrind(const char *self) {
    char dir[] = "/tmp/firefight_bench.XXXXXX";
    if (!mkdtemp(dir)) return {};
    std::string out = std::string(dir) + "/cg.out";
    pid_t child = fork();
    if (child == 0) {
        std::string outArg = "--callgrind-out-file=" + out;
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        execlp("valgrind", "valgrind", "--tool=callgrind", "--collect-atstart=no", outArg.c_str(), self,
               "--counted", (char *)nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::map<std::string, double> counts;
    if (DIR *d = opendir(dir)) {
        while (dirent *entry = readdir(d)) {
            if (entry->d_name[0] == '.') continue;
            std::string path = std::string(dir) + "/" + entry->d_name;
            std::ifstream in(path);
            std::string line, label;
            double total = -1;
            while (std::getline(in, line)) {
                const char *trigger = "desc: Trigger: Client Request: ";
                if (line.rfind(trigger, 0) == 0) label = line.substr(std::strlen(trigger));
                if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
                    total = std::atof(line.c_str() + line.find(':') + 1);
            }
            if (!label.empty() && total >= 0) counts[label] = total;
            std::remove(path.c_str());
        }
        closedir(d);
    }
    rmdir(dir);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "firefight_bench: the callgrind pass failed\n");
    return counts;
}

std::string Instr(double n) {
    char text[32];
    if (n >= 1e6) std::snprintf(text, sizeof text, "%.2f M", n / 1e6);
    else if (n >= 1e4) std::snprintf(text, sizeof text, "%.1f K", n / 1e3);
    else std::snprintf(text, sizeof text, "%.0f", n);
    return text;
}

std::string Fixed(const char *format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc == 2 && std::strcmp(argv[1], "--counted") == 0) {
        if (!RUNNING_ON_VALGRIND) std::fprintf(stderr, "firefight_bench: --counted is meant for callgrind\n");
        RunAll();
        return 0;
    }
    // The fastest of three native passes: the machine may be busy with other work.
    std::map<std::string, Measured> native = RunAll();
    for (int pass = 1; pass < 3; ++pass) {
        for (auto &[label, m] : RunAll())
            if (m.seconds < native[label].seconds) native[label].seconds = m.seconds;
    }
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
    std::map<std::string, double> counted = CountUnderCallgrind(self);
    if (counted.empty()) {
        std::fprintf(stderr, "firefight_bench: no instruction counts (is valgrind installed?)\n");
        return 1;
    }
    // This machine's speed over all measured work of both servers.
    double instructions = 0, seconds = 0;
    for (const auto &[label, m] : native) {
        instructions += counted[label];
        seconds += m.seconds;
    }
    double perSecond = instructions / seconds;
    double tickBudget = perSecond * kTickSeconds;

    std::printf("| machine speed, all measured work of this run | %.0f M instr/s; a 15 ms tick holds %s | | | |\n",
                perSecond / 1e6, Instr(tickBudget).c_str());
    for (const Case &c : kCases) {
        const Measured &w = native[std::string(c.key) + "/with"];
        const Measured &wo = native[std::string(c.key) + "/without"];
        double iw = counted[std::string(c.key) + "/with"], iwo = counted[std::string(c.key) + "/without"];
        const char *unit = c.hits ? "hit" : "pulse";
        double units = (double)w.units;
        double perWith = iw / units, perWithout = iwo / units;
        double ticks = c.hits ? (double)c.ticks : (double)kPulseFrames;
        if (c.hits) {
            std::printf("| %s: instructions per %s | %s | %s (game alone) | %.2fx | total at most 2x |\n", c.what, unit,
                        Instr(perWith).c_str(), Instr(perWithout).c_str(), perWith / perWithout);
            std::printf("| %s: plug-in's extra instructions per %s | %s | %s (game's own) | %.2fx | at most 1x |\n",
                        c.what, unit, Instr(perWith - perWithout).c_str(), Instr(perWithout).c_str(),
                        (perWith - perWithout) / perWithout);
        } else {
            std::printf("| %s: plug-in's extra instructions per %s | %s | %s (the frame, game alone) | | |\n", c.what,
                        unit, Instr((iw - iwo) / units).c_str(), Instr(iwo / ticks).c_str());
        }
        std::printf("| %s: heap allocations per %s, process (plug-in's own code) | %s (%s) | %s | | plug-in 0 |\n",
                    c.what, unit, Fixed("%.2f", w.allocs.process / units).c_str(),
                    Fixed("%.2f", w.allocs.module / units).c_str(), Fixed("%.2f", wo.allocs.process / units).c_str());
        std::printf("| %s: share of a 15 ms tick | %s (%s) | %s (%s) | | |\n", c.what,
                    Fixed("%.1f%%", 100.0 * iw / ticks / tickBudget).c_str(), Instr(iw / ticks).c_str(),
                    Fixed("%.1f%%", 100.0 * iwo / ticks / tickBudget).c_str(), Instr(iwo / ticks).c_str());
    }
    return 0;
}
