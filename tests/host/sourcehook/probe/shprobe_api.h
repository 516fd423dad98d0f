// How a test drives a hook-core probe plug-in: one C table, found by name in the loaded library.
#pragma once

extern "C" {

// What a handler does when it runs: its META result, the value it returns (methods with a
// value), and an optional action the test runs from inside the handler.
typedef void (*ShProbeAction)(void *ctx);

enum ShProbeDecl {
    SHPROBE_ADD = 0,     // ITarget::Add, declared from the member function
    SHPROBE_NOTE = 1,    // ITarget::Note (void)
    SHPROBE_MANUAL = 2,  // a manual int(int) hook, slot given at run time (ITarget::Twice at first)
    SHPROBE_CELL = 3,    // IExtra::Cell, a reference return
    SHPROBE_PRINT = 4,   // IExtra::Print, formatted: handlers get the text
    SHPROBE_PRINT_PLAIN = 5,  // the same slot declared with a plain prototype (as a mistaken plug-in might)
};

struct ShProbeApi {
    // sourceHook: the core's ISourceHook. log receives one line per handler run.
    void (*Attach)(void *sourceHook, int plug, void (*log)(void *ctx, const char *line), void *logCtx);
    // The AddHook / RemoveHook result. iface is an ITarget* (a Target* for the manual hook,
    // whose this-pointer offset then leads to its ITarget part).
    int (*Hook)(int decl, void *iface, int handler, int post);
    int (*Unhook)(int decl, void *iface, int handler, int post);
    void (*Behave)(int handler, int result, int value, ShProbeAction action, void *ctx);
    // Moves the manual hook (removing this plug-in's hooks through it first).
    void (*Reconfigure)(int vtblidx, int vtbloffs, int thisptroffs);
    // ITarget::Add on iface past every hook, through a call class; release: drop it after.
    int (*CallOriginalAdd)(void *iface, int a, int b);
    // Handler objects made and not yet deleted by the core.
    int (*LiveHandlers)();
    // The handler recalls (calls its method again on the instance, with newA and newB as the
    // new parameters; Note takes newA) after taking its result, as RETURN_META_VALUE_NEWPARAMS
    // does. on = 0 turns it off.
    void (*Recall)(int handler, int on, int newA, int newB);
};

typedef const ShProbeApi *(*ShProbeEntry)();
}
