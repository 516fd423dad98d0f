// How a test drives a version-5 probe plug-in: one C table, found by name in the loaded library.
#pragma once

extern "C" {

// Runs inside a handler, before it returns.
typedef void (*ObProbeAction)(void *ctx);

enum ObProbeDecl {
    OBPROBE_ADD = 0,      // int ITarget::Add(int, int), slot 0
    OBPROBE_NOTE = 1,     // void ITarget::Note(int), slot 1
    OBPROBE_CELL = 2,     // int &ITarget::Cell(int), slot 4
    OBPROBE_PRINT = 3,    // void ITarget::Print(const char *, ...), slot 5, handlers get the text
    OBPROBE_HIT = 4,      // manual void (const Info &, const Vec &, int, void *), slot 6 at first
    OBPROBE_MANUAL = 5,   // manual int (int), slot 2 (Twice) at first
    OBPROBE_ADD_ALT = 6,  // slot 0 again, its prototype recorded with other sizes
    OBPROBE_HIT_LARGER = 7,  // OBPROBE_HIT's slot, its first (by-reference) parameter recorded larger
};

struct ObProbeApi {
    // sourceHook: the core's ISourceHook. log gets one line per handler run and manager call.
    void (*Attach)(void *sourceHook, int plug, void (*log)(void *ctx, const char *line), void *logCtx);
    // AddHook's id (mode 0 normal, 1 VP, 2 DVP: iface is then the table). thisptroffs leads from
    // iface to the ITarget part.
    int (*Hook)(int decl, int mode, void *iface, int thisptroffs, int handler, int post);
    int (*Unhook)(int decl, void *iface, int thisptroffs, int handler, int post);
    // What handler number `handler` does: its result, its return value (a cell index for
    // OBPROBE_CELL), an action; recallWith >= 0: it recalls with that first argument.
    void (*Behave)(int handler, int result, int value, ObProbeAction action, void *ctx, int recallWith);
    void (*Reconfigure)(int decl, int vtblidx, int vtbloffs, int thisptroffs);
    // ITarget::Add past the hooks (SetIgnoreHooks, the virtual call, ResetIgnoreHooks).
    int (*CallOriginalAdd)(void *itarget, int a, int b);
    int (*LiveHandlers)();  // handler objects made and not yet deleted by the core
    void *(*IfaceSeen)(int handler);  // what META_IFACEPTR gave the handler last
    int (*OrigSeen)(int handler);     // the original's value a post handler read last (-1: none)
    void *(*HookFunction)(int decl);  // the code address the declaration's manager hands the core
    int *(*Cells)();                  // what OBPROBE_CELL handlers return references into
};

typedef const ObProbeApi *(*ObProbeEntry)();
}
