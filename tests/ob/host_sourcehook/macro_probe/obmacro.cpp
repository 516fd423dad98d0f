// A plug-in whose hook code is the sdk's version-5 macros, offering the probes' table (the
// declarations it needs for the shared-slot checks), so it can share slots with the
// hand-written probes under the core.
#include <string>

#include "ob/sourcehook/sourcehook.h"
#include "obprobe_api.h"
#include "target.h"

#if defined(_WIN32)
#define OBMACRO_EXPORT extern "C" __declspec(dllexport)
#else
#define OBMACRO_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The SourceHook macros below refer to g_SHPtr and g_PLID by name, so both are global, and Attach
// must fill them before a hook is added or a handler runs.
SourceHook::ISourceHook *g_SHPtr = nullptr;
SourceHook::Plugin g_PLID = 0;

// The 0 is the overload number, which HookFunction repeats in SH_FHCLS_; the types after it are
// the return type, then the parameters.
SH_DECL_HOOK2(ITarget, Add, SH_NOATTRIB, 0, int, int, int);
SH_DECL_HOOK1_void(ITarget, Note, SH_NOATTRIB, 0, int);

namespace {

void (*g_log)(void *, const char *) = nullptr;
void *g_logCtx = nullptr;

struct Behaviour {
    int result = 0;
    int value = 0;
    int recallWith = -1;
    void *ifaceSeen = nullptr;
    int origSeen = -1;
};
Behaviour g_behaviour[16];

void Log(const std::string &line) {
    if (g_log) g_log(g_logCtx, ("M:" + line).c_str());
}

class Handler {
public:
    int n = 0;
    bool post = false;

    int Add(int a, int b) {
        Behaviour &bh = g_behaviour[n];
        Log("h" + std::to_string(n) + (post ? " post" : " pre") + " Add(" + std::to_string(a) + "," +
            std::to_string(b) + ")");
        bh.ifaceSeen = META_IFACEPTR(void);
        // Read in the post phase alone, because a pre handler runs before the original and has no
        // value to look at.
        if (post) bh.origSeen = META_RESULT_ORIG_RET(int);
        // The macro returns from Add. With recallWith 50, a call Add(3, 4) goes on as Add(50, 4);
        // -1 leaves the arguments alone.
        if (bh.recallWith >= 0)
            RETURN_META_VALUE_NEWPARAMS(static_cast<META_RES>(bh.result), bh.value, &ITarget::Add, (bh.recallWith, b));
        RETURN_META_VALUE(static_cast<META_RES>(bh.result), bh.value);
    }
    void Note(int v) {
        Log("h" + std::to_string(n) + (post ? " post" : " pre") + " Note(" + std::to_string(v) + ")");
        RETURN_META(static_cast<META_RES>(g_behaviour[n].result));
    }
};
// Removing a hook has to name the same handler object that was added, so the handlers sit in fixed
// arrays where a number and a phase lead to the same address each time.
Handler g_pre[16], g_post[16];

Handler *HandlerOf(int n, int post) {
    Handler *h = post ? &g_post[n] : &g_pre[n];
    h->n = n;
    h->post = post != 0;
    return h;
}

void Attach(void *core, int plug, void (*log)(void *, const char *), void *logCtx) {
    g_SHPtr = static_cast<SourceHook::ISourceHook *>(core);
    g_PLID = plug;
    g_log = log;
    g_logCtx = logCtx;
}

// The offset argument is ignored and a cast from void * does not adjust, so iface must already
// point at the ITarget part. Mode 1 matters for Add alone; Add with another mode, and Note with
// any mode, becomes an ordinary hook. An unsupported declaration gives 0.
int Hook(int decl, int mode, void *iface, int, int n, int post) {
    auto *t = static_cast<ITarget *>(iface);
    Handler *h = HandlerOf(n, post);
    if (decl == OBPROBE_ADD && mode == 1) return SH_ADD_VPHOOK(ITarget, Add, t, SH_MEMBER(h, &Handler::Add), post != 0);
    if (decl == OBPROBE_ADD) return SH_ADD_HOOK(ITarget, Add, t, SH_MEMBER(h, &Handler::Add), post != 0);
    if (decl == OBPROBE_NOTE) return SH_ADD_HOOK(ITarget, Note, t, SH_MEMBER(h, &Handler::Note), post != 0);
    return 0;
}

int Unhook(int decl, void *iface, int, int n, int post) {
    auto *t = static_cast<ITarget *>(iface);
    Handler *h = HandlerOf(n, post);
    if (decl == OBPROBE_ADD) return SH_REMOVE_HOOK(ITarget, Add, t, SH_MEMBER(h, &Handler::Add), post != 0) ? 1 : 0;
    if (decl == OBPROBE_NOTE) return SH_REMOVE_HOOK(ITarget, Note, t, SH_MEMBER(h, &Handler::Note), post != 0) ? 1 : 0;
    return 0;
}

// The action and its context are dropped, so handlers of this plug-in run no callback.
void Behave(int n, int result, int value, ObProbeAction, void *, int recallWith) {
    g_behaviour[n].result = result;
    g_behaviour[n].value = value;
    g_behaviour[n].recallWith = recallWith;
}

void Reconfigure(int, int, int, int) {}
int CallOriginalAdd(void *itarget, int a, int b) { return SH_CALL(static_cast<ITarget *>(itarget), &ITarget::Add)(a, b); }
int LiveHandlers() { return 0; }  // the core owns the handler objects; this plug-in does not count them
void *IfaceSeen(int n) { return g_behaviour[n].ifaceSeen; }
int OrigSeen(int n) { return g_behaviour[n].origSeen; }
// The first word of the hook object is its table pointer, and entry 0 of that table is the code
// address returned.
void *HookFunction(int decl) {
    void *instance = decl == OBPROBE_ADD ? static_cast<void *>(&SH_FHCLS_(ITarget, Add, 0)::Instance())
                                         : static_cast<void *>(&SH_FHCLS_(ITarget, Note, 0)::Instance());
    return **static_cast<void ***>(instance);
}
int *Cells() { return nullptr; }

const ObProbeApi kApi = {&Attach,          &Hook,         &Unhook,    &Behave,   &Reconfigure,
                         &CallOriginalAdd, &LiveHandlers, &IfaceSeen, &OrigSeen, &HookFunction, &Cells};

}  // namespace

OBMACRO_EXPORT const ObProbeApi *ObProbe() { return &kApi; }
