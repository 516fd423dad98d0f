// What a hooked call costs in the hook core, and what an idle server frame costs with the
// plug-in loaded. Each scenario runs its calls in one loop; under callgrind (see
// hook_instructions.sh) only that loop is counted, so instructions per call are exact and do
// not depend on the machine. Run alone, it prints nanoseconds per call as well.
//
//   hook_bench                 every scenario, timed
//   hook_bench <scenario> <n>  one scenario, n calls (what the script runs under callgrind)
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/metamod/shared_library.h"
#include "host/sourcehook/sh_core.h"
#include "floor_core.h"
#include "hooked_plugin.h"
#include "sim_testkit.h"
#include "target.h"

namespace {

class Counter final : public IOther, public ITarget {
public:
    int Other() override { return 0; }
    int Add(int a, int b) override { return a + b; }
    void Note(int) override {}
    int Twice(int v) override { return 2 * v; }
    int Thrice(int v) override { return 3 * v; }
};

// The bench plug-in, opened from disk the way Metamod opens a plug-in: its hook function and
// handler are the code Crimzor's own hook declarations generate.
class HookedPlugin {
public:
    HookedPlugin() {
        std::string error;
        library_ = simhost::SharedLibrary::Open(HOOKED_PLUGIN_PATH, &error);
        auto entry = library_ ? reinterpret_cast<HookedPluginEntry>(library_->Symbol("HookedPlugin")) : nullptr;
        api_ = entry ? entry() : nullptr;
        if (!api_) {
            std::fprintf(stderr, "hook_bench: the bench plug-in did not load: %s\n", error.c_str());
            std::exit(1);
        }
    }
    const HookedPluginApi &Api() const { return *api_; }

private:
    std::unique_ptr<simhost::SharedLibrary> library_;
    const HookedPluginApi *api_ = nullptr;
};

// One hook-core setup: the bench plug-in hooks ITarget::Add on some of `instances` objects
// that share one table.
struct HookedCalls {
    HookedCalls(int instances, int hooked) : objects(static_cast<size_t>(instances)) {
        plugin->Api().Attach(core->Api(), 1);
        for (int i = 0; i < hooked; ++i) {
            if (!plugin->Api().HookAdd(&objects[static_cast<size_t>(i)])) {
                std::fprintf(stderr, "hook_bench: the core refused the hook\n");
                std::exit(1);
            }
        }
    }
    ~HookedCalls() { core.reset(); }

    std::unique_ptr<HookedPlugin> plugin = std::make_unique<HookedPlugin>();
    std::unique_ptr<simhost::SourceHookCore> core = std::make_unique<simhost::SourceHookCore>();
    std::vector<Counter> objects;
};

// The same hook on a core that does nothing but answer (floor_core.h): what is left is the
// protocol's calls themselves.
struct FloorCalls {
    FloorCalls() {
        plugin->Api().Attach(core.Api(), 1);
        if (!plugin->Api().HookAdd(&objects[0])) {
            std::fprintf(stderr, "hook_bench: the floor core refused the hook\n");
            std::exit(1);
        }
    }
    ~FloorCalls() { plugin->Api().Attach(nullptr, 0); }

    std::unique_ptr<HookedPlugin> plugin = std::make_unique<HookedPlugin>();
    floorcore::Core core;
    std::vector<Counter> objects = std::vector<Counter>(1);
};

int g_sink = 0;

// Calls through the table, as the game makes them; `volatile` keeps the compiler from
// resolving the call itself.
void CallAll(std::vector<Counter> &objects, long calls, size_t first, size_t step) {
    size_t i = first;
    for (long n = 0; n < calls; ++n) {
        ITarget *volatile through = &objects[i];
        g_sink += through->Add(1, 2);
        i += step;
        if (i >= objects.size()) i = first;
    }
}

// Server frames on a map with no players, with or without the plug-in.
std::function<void(long)> IdleFrames(bool withPlugin) {
    simtest::GameLayout layout;
    layout.withPlugin = withPlugin;
    layout.withLoaderFile = withPlugin;
    auto root = std::make_shared<simtest::GameRoot>(layout);
    simhost::SimServerOptions options;
    options.gameDir = root->GameDir();
    options.map = "de_dust";
    auto server = std::shared_ptr<simhost::SimServer>(new simhost::SimServer(options),
                                                      [root](simhost::SimServer *s) { delete s; });
    server->Start();
    server->RunFrames(100);  // past the load's first frames
    return [server](long n) { server->RunFrames(static_cast<int>(n)); };
}

struct Scenario {
    const char *name;
    const char *what;
    std::function<std::function<void(long)>()> prepare;  // setup outside the counted loop
};

std::vector<Scenario> Scenarios() {
    return {
        {"plain", "an unhooked table (baseline: the loop and the virtual call)",
         [] {
             auto objects = std::make_shared<std::vector<Counter>>(1);
             return [objects](long n) { CallAll(*objects, n, 0, 1); };
         }},
        {"unhooked_instance", "an instance without hooks on a hooked table",
         [] {
             auto setup = std::make_shared<HookedCalls>(2, 1);
             return [setup](long n) { CallAll(setup->objects, n, 1, 0); };
         }},
        {"one_hook", "one pre hook on the called instance",
         [] {
             auto setup = std::make_shared<HookedCalls>(1, 1);
             return [setup](long n) { CallAll(setup->objects, n, 0, 1); };
         }},
        {"one_hook_floor", "the same hook on a core that only answers (the protocol's own cost)",
         [] {
             auto setup = std::make_shared<FloorCalls>();
             return [setup](long n) { CallAll(setup->objects, n, 0, 1); };
         }},
        {"64_instances", "64 hooked instances on one class, each called in turn",
         [] {
             auto setup = std::make_shared<HookedCalls>(64, 64);
             return [setup](long n) { CallAll(setup->objects, n, 0, 1); };
         }},
        {"idle_frame", "one server frame, Counter-Strike: Source, the plug-in loaded, a map, no players",
         [] { return IdleFrames(true); }},
        {"idle_frame_bare", "the same frame on the same map without the plug-in (baseline)",
         [] { return IdleFrames(false); }},
    };
}

double Run(const Scenario &s, long calls, bool counted) {
    std::function<void(long)> loop = s.prepare();
    loop(calls / 10 + 1);  // warm: pools and caches as in a running server
    auto start = std::chrono::steady_clock::now();
    if (counted) CALLGRIND_TOGGLE_COLLECT;
    loop(calls);
    if (counted) CALLGRIND_TOGGLE_COLLECT;
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / calls;
}

}  // namespace

int main(int argc, char **argv) {
    std::vector<Scenario> all = Scenarios();
    if (argc == 3) {
        for (const Scenario &s : all) {
            if (std::strcmp(s.name, argv[1]) != 0) continue;
            Run(s, std::atol(argv[2]), true);
            return 0;
        }
        std::fprintf(stderr, "hook_bench: no scenario %s\n", argv[1]);
        return 1;
    }
    for (const Scenario &s : all) {
        const long calls = std::strncmp(s.name, "idle_frame", 10) == 0 ? 20000 : 5000000;
        std::printf("%-18s %8.1f ns per call  (%s)\n", s.name, Run(s, calls, false), s.what);
    }
    return 0;
}
