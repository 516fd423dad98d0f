// A plug-in's hook code written by hand from the version-5 protocol, without the sdk headers:
// its own copies of the crossing tables, hook managers that answer the core's three kinds of
// call, hook functions that make the calls of a hooked call in the protocol's order, and
// handler objects called through their slot 2. Built as a library the tests open from disk.
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "obprobe_api.h"
#include "target.h"

#ifndef OBPROBE_TAG
#define OBPROBE_TAG "?"
#endif
#ifndef OBPROBE_HOOKMAN_VERSION
#define OBPROBE_HOOKMAN_VERSION 1
#endif

#if defined(_WIN32)
#define OBPROBE_EXPORT extern "C" __declspec(dllexport)
#else
#define OBPROBE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The tables are in a named namespace: the core implements them from outside this library.
namespace obprobe_tables {

// ---- the crossing tables ----------------------------------------------------------------
struct PassInfo {
    // In the tables below flags is 1 for a value and 2 for a reference, whose size is that of the
    // referenced type; a void return is all zeros.
    std::size_t size;
    int type;
    unsigned flags;
};
struct V2Info {
    void *ctor, *copyCtor, *dtor, *assign;
};
struct ProtoInfo {
    // Does not count the marker that opens params: Add has numOfParams 2 and three entries, its
    // real ones at 1 and 2.
    int numOfParams;
    PassInfo ret;
    const PassInfo *params;
    int convention;
    V2Info ret2;
    const V2Info *params2;
};
// With 4-byte pointers: 4 for the count, 12 for ret, 4 for params, 4 for convention, 16 for ret2
// and 4 for params2.
static_assert(sizeof(void *) != 4 || sizeof(ProtoInfo) == 44, "ProtoInfo is 44 bytes");

// Callers from other libraries reach these methods by slot number. A virtual destructor or a
// reordered method would shift the slots, Call's included.
class IDelegate {
public:
    virtual bool IsEqual(IDelegate *other) = 0;  // 0
    virtual void DeleteThis() = 0;               // 1
};
// Every handler object, whoever made it: Call is slot 2. Hook functions call through this
// (a call typed as this library's own handler class could be bound to this library's code).
template <class R, class... A>
class ICall : public IDelegate {
public:
    virtual R Call(A... args) = 0;  // 2
};
class IHookManagerInfo {
public:
    virtual void SetInfo(int version, int vtbloffs, int vtblidx, ProtoInfo *proto, void *hookfuncVfnptr) = 0;
};
typedef int (*PubFunc)(bool store, IHookManagerInfo *hi);
class IHookContext {
public:
    virtual IDelegate *GetNext() = 0;
    virtual void *GetOverrideRetPtr() = 0;
    virtual const void *GetOrigRetPtr() = 0;
    virtual bool ShouldCallOrig() = 0;
};
// The order of declaration is what counts: each call goes to the numbered slot of the core's own
// table, so a method may not be moved, dropped or inserted.
class ICore {
public:
    virtual int GetIfaceVersion() = 0;                                                          // 0
    virtual int GetImplVersion() = 0;                                                           // 1
    virtual int AddHook(int plug, int mode, void *iface, int offs, PubFunc pub, IDelegate *h, bool post) = 0;  // 2
    virtual bool RemoveHook(int plug, void *iface, int offs, PubFunc pub, IDelegate *h, bool post) = 0;        // 3
    virtual bool RemoveHookByID(int id) = 0;                                                    // 4
    virtual bool PauseHookByID(int id) = 0;                                                     // 5
    virtual bool UnpauseHookByID(int id) = 0;                                                   // 6
    virtual void SetRes(int res) = 0;                                                           // 7
    virtual int GetPrevRes() = 0;                                                               // 8
    virtual int GetStatus() = 0;                                                                // 9
    virtual const void *GetOrigRet() = 0;                                                       // 10
    virtual const void *GetOverrideRet() = 0;                                                   // 11
    virtual void *GetIfacePtr() = 0;                                                            // 12
    virtual void *GetOverrideRetPtr() = 0;                                                      // 13
    virtual void RemoveHookManager(int plug, PubFunc pub) = 0;                                  // 14
    virtual void SetIgnoreHooks(void *vfnptr) = 0;                                              // 15
    virtual void ResetIgnoreHooks(void *vfnptr) = 0;                                            // 16
    virtual void *GetOrigVfnPtrEntry(void *vfnptr) = 0;                                         // 17
    virtual void DoRecall() = 0;                                                                // 18
    // The core works on the caller's locals through the addresses given here: a handler's SetRes
    // shows up in RunHook's curRes. Void calls pass null for the two value pointers.
    virtual IHookContext *SetupHookLoop(void *hi, void *vfnptr, void *thisptr, void **origCallAddr, int *status,
                                        int *prevRes, int *curRes, const void *origRet, void *overrideRet) = 0;  // 19
    virtual void EndContext(IHookContext *ctx) = 0;                                             // 20
};

}  // namespace obprobe_tables

namespace {

using namespace obprobe_tables;

ICore *g_core = nullptr;
int g_plug = 0;
void (*g_log)(void *, const char *) = nullptr;
void *g_logCtx = nullptr;
int g_live = 0;
// For Cell handlers Behave's value is an index in here, 0 to 7: value 2 returns a reference to the
// element that starts as 12.
int g_cells[8] = {10, 11, 12, 13, 14, 15, 16, 17};

void Log(const std::string &line) {
    if (g_log) g_log(g_logCtx, (std::string(OBPROBE_TAG) + ":" + line).c_str());
}

// ---- declarations -----------------------------------------------------------------------
struct Decl {
    const char *name;
    bool manual;
    int vtbloffs, vtblidx, thisptroffs;
    void *hi;
    ProtoInfo proto;
    void *hookfuncVfnptr;
};

const PassInfo kAddParams[] = {{1, 0, 0}, {4, 0, 1}, {4, 0, 1}};
const PassInfo kAltParams[] = {{1, 0, 0}, {8, 0, 1}, {8, 0, 1}};
const PassInfo kIntParam[] = {{1, 0, 0}, {4, 0, 1}};
const PassInfo kTextParam[] = {{1, 0, 0}, {4, 0, 1}};
const PassInfo kHitParams[] = {{1, 0, 0}, {sizeof(Info), 0, 2}, {sizeof(Vec), 0, 2}, {4, 0, 1}, {4, 0, 1}};
// The same method as a plug-in built with a larger first structure records it.
const PassInfo kHitLargerParams[] = {{1, 0, 0}, {sizeof(Info) + 4, 0, 2}, {sizeof(Vec), 0, 2}, {4, 0, 1}, {4, 0, 1}};
// Five entries cover the marker and the four parameters of Hit, the longest list here.
const V2Info kNoV2[5] = {};

// The row number is the declaration's number throughout: in ObProbeDecl, as HookMan's template
// argument, in kPubFuncs and as RunHook's first argument. Moving a row means changing them all.
Decl g_decls[] = {
    {"Add", false, 0, 0, 0, nullptr, {2, {4, 0, 1}, kAddParams, 0, {}, kNoV2}, nullptr},
    {"Note", false, 0, 1, 0, nullptr, {1, {0, 0, 0}, kIntParam, 0, {}, kNoV2}, nullptr},
    {"Cell", false, 0, 4, 0, nullptr, {1, {4, 0, 2}, kIntParam, 0, {}, kNoV2}, nullptr},
    {"Print", false, 0, 5, 0, nullptr, {1, {0, 0, 0}, kTextParam, 0, {}, kNoV2}, nullptr},
    {"Hit", true, 0, 6, 0, nullptr, {4, {0, 0, 0}, kHitParams, 0, {}, kNoV2}, nullptr},
    {"Manual", true, 0, 2, 0, nullptr, {1, {4, 0, 1}, kIntParam, 0, {}, kNoV2}, nullptr},
    {"AddAlt", false, 0, 0, 0, nullptr, {2, {8, 0, 1}, kAltParams, 0, {}, kNoV2}, nullptr},
    {"HitLarger", true, 0, 6, 0, nullptr, {4, {0, 0, 0}, kHitLargerParams, 0, {}, kNoV2}, nullptr},
};
constexpr int kDecls = sizeof g_decls / sizeof g_decls[0];

// ---- handlers ---------------------------------------------------------------------------
struct Behaviour {
    // Goes to SetRes: from 2 up, value replaces the return value, and 3 also skips the original.
    int result = 0;
    int value = 0;
    ObProbeAction action = nullptr;
    void *ctx = nullptr;
    int recallWith = -1;
    void *ifaceSeen = nullptr;
    int origSeen = -1;
};
// Indexed by handler number without a check, so numbers run from 0 to 15. A pre and a post handler
// with the same number share one entry.
Behaviour g_behaviour[16];

std::string Text(int v) { return std::to_string(v); }

template <class R, class... A>
class Handler final : public ICall<R, A...> {
public:
    // Leaves g_live alone; Hook and Unhook raise it themselves to match the decrement in
    // DeleteThis.
    Handler(int decl, int n, int offs, bool post) : decl_(decl), n_(n), offs_(offs), post_(post) {}
    // Unhook passes a freshly made object, so equality cannot rest on the address.
    bool IsEqual(IDelegate *other) override {
        // The same handler number is the same handler, whichever declaration made the object.
        return static_cast<Handler *>(other)->n_ == n_;
    }
    void DeleteThis() override {
        --g_live;
        delete this;
    }
    R Call(A... args) override;

private:
    int decl_, n_, offs_;
    bool post_;
};

// Handler side: what a macro-built handler does, by hand.
template <class R>
R Finish(Behaviour &b) {
    // SetRes comes before the return, since RunHook looks at the result as soon as Call is back.
    g_core->SetRes(b.result);
    if constexpr (std::is_same<R, int &>::value) {
        return g_cells[b.value];
    } else if constexpr (!std::is_void<R>::value) {
        return b.value;
    }
}

void Seen(Behaviour &b, bool post, bool hasValue, bool isRef) {
    b.ifaceSeen = g_core->GetIfacePtr();
    if (post && hasValue) {
        const void *orig = g_core->GetOrigRet();
        // RunHook stores a reference return as a pointer, so GetOrigRet then yields a pointer to
        // that pointer and needs two steps; a plain int needs one.
        b.origSeen = isRef ? **static_cast<int *const *>(orig) : *static_cast<const int *>(orig);
    }
    if (b.action) b.action(b.ctx);
}

template <>
int Handler<int, int, int>::Call(int a, int b) {
    Behaviour &bh = g_behaviour[n_];
    Log("h" + Text(n_) + (post_ ? " post " : " pre ") + g_decls[decl_].name + "(" + Text(a) + "," + Text(b) + ")");
    Seen(bh, post_, true, false);
    if (bh.recallWith >= 0) {
        // A recall: the rest of the call runs again with the new first argument.
        g_core->SetRes(bh.result);
        g_core->DoRecall();
        // Must be written before the recalled call, which picks it up: result 2 and value 9 make
        // that call return 9 even though its original runs with the new argument.
        if (bh.result >= 2) *static_cast<int *>(g_core->GetOverrideRetPtr()) = bh.value;
        // GetIfacePtr gives the object's pointer, and offs_ leads from it to the ITarget part
        // whose table holds Add.
        auto *t = reinterpret_cast<ITarget *>(static_cast<char *>(g_core->GetIfacePtr()) + offs_);
        // A virtual call, so it enters the hook function again; Add(3, 4) with recallWith 50
        // continues as Add(50, 4).
        int r = t->Add(bh.recallWith, b);
        // The inner call has already dealt with the original. Result 3 keeps the outer RunHook
        // from calling it again and makes it take r as the override.
        g_core->SetRes(3);
        return r;
    }
    return Finish<int>(bh);
}
template <>
void Handler<void, int>::Call(int v) {
    Behaviour &bh = g_behaviour[n_];
    Log("h" + Text(n_) + (post_ ? " post " : " pre ") + g_decls[decl_].name + "(" + Text(v) + ")");
    Seen(bh, post_, false, false);
    Finish<void>(bh);
}
template <>
int Handler<int, int>::Call(int v) {
    Behaviour &bh = g_behaviour[n_];
    Log("h" + Text(n_) + (post_ ? " post " : " pre ") + g_decls[decl_].name + "(" + Text(v) + ")");
    Seen(bh, post_, true, false);
    return Finish<int>(bh);
}
template <>
int &Handler<int &, int>::Call(int i) {
    Behaviour &bh = g_behaviour[n_];
    Log("h" + Text(n_) + (post_ ? " post " : " pre ") + g_decls[decl_].name + "(" + Text(i) + ")");
    Seen(bh, post_, true, true);
    return Finish<int &>(bh);
}
template <>
void Handler<void, const char *>::Call(const char *text) {
    Behaviour &bh = g_behaviour[n_];
    Log("h" + Text(n_) + (post_ ? " post " : " pre ") + g_decls[decl_].name + "(" + text + ")");
    Seen(bh, post_, false, false);
    Finish<void>(bh);
}
template <>
void Handler<void, const Info &, const Vec &, int, void *>::Call(const Info &info, const Vec &dir, int group,
                                                              void *acc) {
    Behaviour &bh = g_behaviour[n_];
    Log("h" + Text(n_) + (post_ ? " post " : " pre ") + g_decls[decl_].name + "(" + Text(info.id) + "," +
        info.tag + "," + Text(static_cast<int>(dir.x)) + "," + Text(group) + "," + (acc ? "acc" : "null") + ")");
    Seen(bh, post_, false, false);
    Finish<void>(bh);
}

// ---- hook functions ---------------------------------------------------------------------
class Empty {};

// Calls a bare code address as a member function with self as this. In this pointer layout a set
// low bit in the first word marks a virtual function, so code must be an even address; adj 0
// leaves self unchanged.
template <class R, class... A>
R CallOrig(void *code, void *self, A... args) {
    struct Raw {
        void *ptr;
        std::ptrdiff_t adj;
    } raw{code, 0};
    R (Empty::*m)(A...);
    static_assert(sizeof m == sizeof raw, "two-word member pointers");
    std::memcpy(&m, &raw, sizeof m);
    return (static_cast<Empty *>(self)->*m)(args...);
}

// How RunHook stores a return type: a value as itself, a reference as a pointer, since a reference
// cannot start empty or be reassigned. The void form just gives the locals a type.
template <class R>
struct Keep {
    typedef R T;
    static T In(R r) { return r; }
    static R Out(T t) { return t; }
};
template <>
struct Keep<int &> {
    typedef int *T;
    static T In(int &r) { return &r; }
    static int &Out(T t) { return *t; }
};
template <>
struct Keep<void> {
    typedef int T;
};

// The calls of one hooked call, in order: SetupHookLoop; pre handlers via GetNext and Call;
// the original unless superceded or refused; post handlers; the return pointer; EndContext.
template <class R, class... A, class Orig>
R RunHook(int decl, void *self, Orig orig, A... args) {
    typedef typename Keep<R>::T T;
    const bool hasValue = !std::is_void<R>::value;
    Decl &d = g_decls[decl];
    // The address of the table entry, not its content, names the slot to the core. For Cell that
    // is entry 4 of the table found vtbloffs bytes into the object.
    void *vfnptr = &(*reinterpret_cast<void ***>(static_cast<char *>(self) + d.vtbloffs))[d.vtblidx];
    int status = 0, prevRes = 0, curRes = 0;
    // Zeroed, so an int call whose original is refused and not overridden returns 0.
    T origRet{}, overrideRet{}, handlerRet{};
    void *origCall = nullptr;
    IHookContext *ctx = g_core->SetupHookLoop(d.hi, vfnptr, self, &origCall, &status, &prevRes, &curRes,
                                              hasValue ? &origRet : nullptr, hasValue ? &overrideRet : nullptr);
    // Runs twice on the one context: GetNext's first null ends the pre handlers, and later calls
    // hand out the post handlers.
    auto phase = [&]() {
        prevRes = 0;
        while (IDelegate *h = ctx->GetNext()) {
            // A handler from elsewhere may not call SetRes; it then counts as 0 and not as its
            // predecessor's result.
            curRes = 0;
            if constexpr (std::is_void<R>::value)
                static_cast<ICall<R, A...> *>(h)->Call(args...);
            else
                handlerRet = Keep<R>::In(static_cast<ICall<R, A...> *>(h)->Call(args...));
            prevRes = curRes;
            // Keeps the highest result: 2 followed by 0 stays 2, and both phases share it.
            if (curRes > status) status = curRes;
            // Stored through the context's pointer, not in overrideRet directly, since the core
            // decides where the value lives. The last handler with 2 or more wins.
            if (hasValue && curRes >= 2) *static_cast<T *>(ctx->GetOverrideRetPtr()) = handlerRet;
        }
    };
    phase();
    if (status != 3 && ctx->ShouldCallOrig()) {
        if constexpr (std::is_void<R>::value)
            orig(origCall);
        else
            origRet = Keep<R>::In(orig(origCall));
    } else {
        // Post handlers read origRet through GetOrigRet, so without an original they are given
        // overrideRet.
        origRet = overrideRet;
    }
    phase();
    if constexpr (std::is_void<R>::value) {
        g_core->EndContext(ctx);
    } else {
        const T *ret = static_cast<const T *>(status >= 2 ? ctx->GetOverrideRetPtr() : ctx->GetOrigRetPtr());
        // Copied out before EndContext, because ret points to storage obtained from the context.
        T value = *ret;
        g_core->EndContext(ctx);
        return Keep<R>::Out(value);
    }
}

// One class per declaration; slot 0 is the hook function, `this` the hooked instance.
struct AddHook {
    virtual int Func(int a, int b) {
        return RunHook<int>(0, this, [&](void *c) { return CallOrig<int>(c, this, a, b); }, a, b);
    }
} g_addHook;
struct NoteHook {
    virtual void Func(int v) {
        RunHook<void>(1, this, [&](void *c) { CallOrig<void>(c, this, v); }, v);
    }
} g_noteHook;
struct CellHook {
    virtual int &Func(int i) {
        return RunHook<int &>(2, this, [&](void *c) -> int & { return CallOrig<int &>(c, this, i); }, i);
    }
} g_cellHook;
struct PrintHook {
    virtual void Func(const char *fmt, ...) {
        // vsnprintf cuts longer text at 4095 characters; the handlers and the original both get
        // the cut text.
        char text[4096];
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(text, sizeof text, fmt, ap);
        va_end(ap);
        const char *t = text;
        RunHook<void>(
            3, this,
            [&](void *c) {
                struct Raw {
                    void *ptr;
                    std::ptrdiff_t adj;
                } raw{c, 0};
                // CallOrig cannot express the trailing ellipsis, and a variadic member may use
                // another calling convention. The finished text goes in behind a plain %s format,
                // so a percent sign in it is not formatted twice.
                void (Empty::*m)(const char *, ...);
                std::memcpy(&m, &raw, sizeof m);
                (reinterpret_cast<Empty *>(this)->*m)("%s", t);
            },
            t);
    }
} g_printHook;
struct HitHook {
    virtual void Func(const Info &info, const Vec &dir, int group, void *acc) {
        // The types are spelled out because deduction would drop the references, and the handlers
        // would then be called through an ICall of a different signature.
        RunHook<void, const Info &, const Vec &, int, void *>(
            4, this, [&](void *c) { CallOrig<void, const Info &, const Vec &, int, void *>(c, this, info, dir, group, acc); },
            info, dir, group, acc);
    }
} g_hitHook;
struct ManualHook {
    virtual int Func(int v) {
        return RunHook<int>(5, this, [&](void *c) { return CallOrig<int>(c, this, v); }, v);
    }
} g_manualHook;
struct HitLargerHook {
    virtual void Func(const Info &info, const Vec &dir, int group, void *acc) {
        // Row 7; AddAltHook below uses row 6, so the order of the structs is not the order of the
        // rows.
        RunHook<void, const Info &, const Vec &, int, void *>(
            7, this, [&](void *c) { CallOrig<void, const Info &, const Vec &, int, void *>(c, this, info, dir, group, acc); },
            info, dir, group, acc);
    }
} g_hitLargerHook;
struct AddAltHook {
    virtual int Func(int a, int b) {
        return RunHook<int>(6, this, [&](void *c) { return CallOrig<int>(c, this, a, b); }, a, b);
    }
} g_addAltHook;

template <class T>
void *VptrOf(T &instance) {
    return *reinterpret_cast<void **>(&instance);
}

// The hook managers: refuse a core of another version, remember the info when told to, and
// describe the declaration whenever given an info object.
template <int D>
int HookMan(bool store, IHookManagerInfo *hi) {
    // The interface version must be exactly 5 and the implementation at least 5: 5 and 6 pass,
    // while 5 and 4 are refused with 1 and nothing is stored.
    if (g_core->GetIfaceVersion() != 5 || g_core->GetImplVersion() < 5) return 1;
    Decl &d = g_decls[D];
    if (store) {
        // A null hi with store set marks this manager inactive, and RunHook then passes null on.
        d.hi = hi;
        Log(std::string(hi ? "active " : "inactive ") + d.name);
    }
    if (hi) hi->SetInfo(OBPROBE_HOOKMAN_VERSION, d.vtbloffs, d.vtblidx, &d.proto, d.hookfuncVfnptr);
    return 0;
}
const PubFunc kPubFuncs[kDecls] = {&HookMan<0>, &HookMan<1>, &HookMan<2>, &HookMan<3>,
                                   &HookMan<4>, &HookMan<5>, &HookMan<6>, &HookMan<7>};

// The object's type must match the R and A... of the declaration's RunHook call, which casts to
// that ICall. The manual declaration with one int, and unknown numbers, take the default.
IDelegate *MakeHandler(int decl, int n, int offs, bool post) {
    switch (decl) {
        case OBPROBE_ADD:
        case OBPROBE_ADD_ALT:
            return new Handler<int, int, int>(decl, n, offs, post);
        case OBPROBE_NOTE:
            return new Handler<void, int>(decl, n, offs, post);
        case OBPROBE_CELL:
            return new Handler<int &, int>(decl, n, offs, post);
        case OBPROBE_PRINT:
            return new Handler<void, const char *>(decl, n, offs, post);
        case OBPROBE_HIT:
        case OBPROBE_HIT_LARGER:
            return new Handler<void, const Info &, const Vec &, int, void *>(decl, n, offs, post);
        default:
            return new Handler<int, int>(decl, n, offs, post);
    }
}

// ---- the table the tests use ------------------------------------------------------------
void Attach(void *core, int plug, void (*log)(void *, const char *), void *logCtx) {
    g_core = static_cast<ICore *>(core);
    g_plug = plug;
    g_log = log;
    g_logCtx = logCtx;
    g_decls[0].hookfuncVfnptr = VptrOf(g_addHook);
    g_decls[1].hookfuncVfnptr = VptrOf(g_noteHook);
    g_decls[2].hookfuncVfnptr = VptrOf(g_cellHook);
    g_decls[3].hookfuncVfnptr = VptrOf(g_printHook);
    g_decls[4].hookfuncVfnptr = VptrOf(g_hitHook);
    g_decls[5].hookfuncVfnptr = VptrOf(g_manualHook);
    g_decls[6].hookfuncVfnptr = VptrOf(g_addAltHook);
    g_decls[7].hookfuncVfnptr = VptrOf(g_hitLargerHook);
}

// A manual declaration carries its own offset, set by Reconfigure, and ignores the caller's.
int OffsFor(int decl, int given) { return g_decls[decl].manual ? g_decls[decl].thisptroffs : given; }

int Hook(int decl, int mode, void *iface, int thisptroffs, int n, int post) {
    const int offs = OffsFor(decl, thisptroffs);
    IDelegate *h = MakeHandler(decl, n, offs, post != 0);
    // Counted before AddHook, so that the DeleteThis after a refusal brings the count back. With
    // an id returned the core owns h and deletes it.
    ++g_live;
    int id = g_core->AddHook(g_plug, mode, iface, offs, kPubFuncs[decl], h, post != 0);
    if (!id) h->DeleteThis();
    return id;
}

int Unhook(int decl, void *iface, int thisptroffs, int n, int post) {
    const int offs = OffsFor(decl, thisptroffs);
    IDelegate *temporary = MakeHandler(decl, n, offs, post != 0);
    bool removed = g_core->RemoveHook(g_plug, iface, offs, kPubFuncs[decl], temporary, post != 0);
    // Balances the DeleteThis on the next line, so just the core's deletion of the stored handler
    // changes the total: 1 before, 0 after a removal.
    ++g_live;
    temporary->DeleteThis();
    return removed ? 1 : 0;
}

void Behave(int n, int result, int value, ObProbeAction action, void *ctx, int recallWith) {
    Behaviour &b = g_behaviour[n];
    b.result = result;
    b.value = value;
    b.action = action;
    b.ctx = ctx;
    b.recallWith = recallWith;
}

void Reconfigure(int decl, int vtblidx, int vtbloffs, int thisptroffs) {
    // Comes first, while the declaration still describes the old slot; handlers hooked under it
    // are dropped and have to be added again.
    g_core->RemoveHookManager(g_plug, kPubFuncs[decl]);
    g_decls[decl].vtblidx = vtblidx;
    g_decls[decl].vtbloffs = vtbloffs;
    g_decls[decl].thisptroffs = thisptroffs;
}

int CallOriginalAdd(void *itarget, int a, int b) {
    auto *t = static_cast<ITarget *>(itarget);
    void *vfnptr = &(*reinterpret_cast<void ***>(itarget))[0];
    // The call below still goes through a patched table and its hook function; the core holds back
    // the handlers until the reset.
    g_core->SetIgnoreHooks(vfnptr);
    int r = t->Add(a, b);
    g_core->ResetIgnoreHooks(vfnptr);
    return r;
}

int LiveHandlers() { return g_live; }
void *IfaceSeen(int n) { return g_behaviour[n].ifaceSeen; }
int OrigSeen(int n) { return g_behaviour[n].origSeen; }
void *HookFunction(int decl) { return *static_cast<void **>(g_decls[decl].hookfuncVfnptr); }
int *Cells() { return g_cells; }

const ObProbeApi kApi = {&Attach,          &Hook,         &Unhook,    &Behave,   &Reconfigure,
                         &CallOriginalAdd, &LiveHandlers, &IfaceSeen, &OrigSeen, &HookFunction, &Cells};

}  // namespace

OBPROBE_EXPORT const ObProbeApi *ObProbe() { return &kApi; }
