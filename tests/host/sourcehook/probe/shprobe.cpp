// A minimal plug-in's hook code, written by hand from the published version-4 protocol and
// nothing else: its own copy of the crossing tables, its own hook managers, hook functions and
// handler objects. It shares no header with the platform layer's hook macros, so the core is
// checked against a second reading of the contract; a mistake made twice the same way on both
// sides of the platform layer would not hide here.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "shprobe_api.h"
#include "target.h"

#ifndef SHPROBE_TAG
// A build can define its own tag. It starts every log line, so the lines of differently tagged
// builds can be told apart in one log.
#define SHPROBE_TAG "P"
#endif
#ifndef SHPROBE_HOOKMAN_VERSION
// Reported to the core through SetVersion when it asks a hook manager for its information.
#define SHPROBE_HOOKMAN_VERSION 1
#endif

#if defined(_WIN32)
#define SHPROBE_EXPORT extern "C" __declspec(dllexport)
#else
#define SHPROBE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// ---- the tables the core implements ---------------------------------------------------------
// Named (not anonymous): with no implementation visible, the compiler must not conclude that
// these tables have none.
namespace shprobe_tables {

// The order of the values matters: HookedCall keeps the highest result with > and tests for a
// replaced return value with >= kOverride.
enum MetaRes { kIgnored = 0, kHandled = 1, kOverride = 2, kSupercede = 3 };
enum ManagerAction { kGetInfo = 0, kRegister = 1, kUnregister = 2 };

// In this and the following interfaces the declaration order is the binary contract, since calls
// go by table slot. Reordering methods, inserting one or adding a virtual destructor would shift
// the slots and make calls land on the wrong function.
class Delegate {
public:
    virtual void DeleteThis() = 0;
    virtual bool IsEqual(Delegate *other) = 0;
};
class HookIter {
public:
    virtual bool End() = 0;
    virtual void Next() = 0;
    virtual Delegate *Handler() = 0;
    virtual int ThisPtrOffs() = 0;
};
class HookList {
public:
    virtual HookIter *GetIter() = 0;
    virtual void ReleaseIter(HookIter *it) = 0;
};
class Iface {
public:
    virtual void *GetPtr() = 0;
    virtual HookList *GetPreHooks() = 0;
    virtual HookList *GetPostHooks() = 0;
};
class VfnPtr {
public:
    virtual void *GetVfnPtr() = 0;
    virtual void *GetOrigEntry() = 0;
    virtual Iface *FindIface(void *ptr) = 0;
};
class ManagerInfo {
public:
    virtual VfnPtr *FindVfnPtr(void *vfnptr) = 0;
    virtual void SetInfo(int vtbloffs, int vtblidx, const char *proto) = 0;
    virtual void SetHookfuncVfnptr(void *hookfunc_vfnptr) = 0;
    virtual void SetVersion(int version) = 0;
};
// Manage answers 0 when it carried out the action and 1 when it refused.
typedef int (*ManagerFn)(ManagerAction action, ManagerInfo *info);
class CallCls {
public:
    virtual void *GetThisPtr() = 0;
    virtual void *GetOrigFunc(int vtbloffs, int vtblidx) = 0;
};
// The numbers at the right are table slots; AddHook and RemoveHook take 2 and 3. A new method can
// only go at the end.
class Core {
public:
    virtual int GetIfaceVersion() = 0;                                                        // 0
    virtual int GetImplVersion() = 0;                                                         // 1
    virtual bool AddHook(int plug, void *iface, int thisptr_offs, ManagerFn man, Delegate *h, bool post) = 0;
    virtual bool RemoveHook(int plug, void *iface, int thisptr_offs, ManagerFn man, Delegate *h, bool post) = 0;
    virtual bool IsPluginInUse(int plug) = 0;                                                 // 4
    virtual CallCls *GetCallClass(void *iface, std::size_t size) = 0;                         // 5
    virtual void ReleaseCallClass(CallCls *cc) = 0;                                           // 6
    virtual void SetRes(MetaRes res) = 0;                                                     // 7
    virtual MetaRes GetPrevRes() = 0;                                                         // 8
    virtual MetaRes GetStatus() = 0;                                                          // 9
    virtual const void *GetOrigRet() = 0;                                                     // 10
    virtual const void *GetOverrideRet() = 0;                                                 // 11
    virtual void *GetIfacePtr() = 0;                                                          // 12
    virtual void HookLoopBegin(Iface *iface) = 0;                                             // 13
    virtual void HookLoopEnd() = 0;                                                           // 14
    virtual void SetCurResPtr(MetaRes *p) = 0;                                                // 15
    virtual void SetPrevResPtr(MetaRes *p) = 0;                                               // 16
    virtual void SetStatusPtr(MetaRes *p) = 0;                                                // 17
    virtual void SetIfacePtrPtr(void **p) = 0;                                                // 18
    virtual void SetOrigRetPtr(const void *p) = 0;                                            // 19
    virtual void SetOverrideRetPtr(void *p) = 0;                                              // 20
    virtual bool ShouldContinue() = 0;                                                        // 21
    virtual void RemoveHookManager(int plug, ManagerFn man) = 0;                              // 22
    virtual void DoRecall() = 0;                                                              // 23
    virtual void *GetOverrideRetPtr() = 0;                                                    // 24
    virtual void *SetupHookLoop(MetaRes *status, MetaRes *prev, MetaRes *cur, void **ifptr, const void *origRet,
                                void *overrideRet) = 0;                                       // 25
};

}  // namespace shprobe_tables

namespace {

using namespace shprobe_tables;

// Handed to the core as a const char * by Manage, so the layout has to match what the core reads
// behind that pointer.
struct ProtoRec {
    int beginningNull;
    int retTypeSize;
    int numOfParams;
    const int *params;
};
// Three 4-byte ints and a 4-byte pointer make 16, so this also stops a 64-bit build, where the
// pointer and its padding would make 24.
static_assert(sizeof(ProtoRec) == 16, "the prototype record is four words");

// Entry 0 is not a parameter, so the array has one entry more than numOfParams says: here two ints
// of 4 bytes each, and a count of 2.
const int kAddParams[] = {0, 4, 4};
const ProtoRec kAddProto = {0, 4, 2, kAddParams};
const int kNoteParams[] = {0, 4};
// A void return is recorded as size 0.
const ProtoRec kNoteProto = {0, 0, 1, kNoteParams};
const int kManualParams[] = {0, 4};
const ProtoRec kManualProto = {0, 4, 1, kManualParams};
// A reference return counts the referenced type.
const int kCellParams[] = {0, 4};
const ProtoRec kCellProto = {0, 4, 1, kCellParams};
// A formatted method: -1 first, then the parameters before the format (not the format itself).
const int kPrintParams[] = {-1, 4};
const ProtoRec kPrintProto = {0, 0, 1, kPrintParams};
const int kPrintPlainParams[] = {0, 4};
const ProtoRec kPrintPlainProto = {0, 0, 1, kPrintPlainParams};

// Null until Attach runs. Change and Manage check for that; Reconfigure and CallOriginalAdd do
// not, so Attach has to come first.
Core *g_core = nullptr;
int g_plug = 0;
void (*g_log)(void *, const char *) = nullptr;
void *g_logCtx = nullptr;
// Number of Deleg objects alive: raised in the constructor, lowered in DeleteThis, read through
// LiveHandlers. A test can use it to see whether handler objects were released.
int g_live = 0;

// ---- member pointers: both compilers here use the Itanium form {ptr, adj} --------------------
struct RawMember {
    std::intptr_t ptr;
    std::intptr_t adj;
};
// Copies the bytes with memcpy because no cast turns a member pointer into integers; the size
// check catches a compiler with another layout.
template <class M>
RawMember RawOf(M m) {
    static_assert(sizeof(M) == sizeof(RawMember), "an Itanium member pointer");
    RawMember r;
    std::memcpy(&r, &m, sizeof r);
    return r;
}
// The reverse of RawOf. A zero adjustment means the caller must pass an already adjusted object
// pointer, and an even code address is taken as a plain, non-virtual function.
template <class M>
M MemberOf(void *code) {
    RawMember r{reinterpret_cast<std::intptr_t>(code), 0};
    M m;
    std::memcpy(&m, &r, sizeof m);
    return m;
}

class Empty {};

// Calls a code address as a member function of `self` (thiscall on Windows).
template <class R, class... A>
R CallMember(void *code, void *self, A... a) {
    R (Empty::*m)(A...) = MemberOf<R (Empty::*)(A...)>(code);
    return (static_cast<Empty *>(self)->*m)(a...);
}

// ---- handler objects --------------------------------------------------------------------------
class Handler;

// The handler-object layout other plug-ins' hook functions read: table, object, member
// function (the Itanium pair on GCC builds; one code word where MSVC's layout is the contract).
template <class R, class... A>
class Deleg final : public Delegate {
public:
    using Fn = R (Handler::*)(A...);
    // On Windows only the code word is kept. Nothing is lost, since Handler has no base classes
    // and its methods are not virtual, so the adjustment is 0, which is what MemberOf puts back in
    // Invoke.
    Deleg(Handler *obj, Fn fn) : m_pthis(obj) {
#if defined(_WIN32)
        m_code = reinterpret_cast<void *>(RawOf(fn).ptr);
#else
        m_fn = fn;
#endif
        ++g_live;
    }
    // The object must come from new and is gone after this call. Delegate has no virtual
    // destructor, so deleting through a Delegate pointer would be wrong; this method deletes
    // through the real type.
    void DeleteThis() override {
        --g_live;
        delete this;
    }
    // Equal means the same Handler object and the same method, not the same Deleg, which is what
    // lets Change remove a hook with a fresh temporary. The cast is unchecked, so both sides must
    // have the same signature.
    bool IsEqual(Delegate *other) override {
        Deleg *o = static_cast<Deleg *>(other);
        return o->m_pthis == m_pthis && std::memcmp(&o->StoredFn(), &StoredFn(), sizeof(StoredFn())) == 0;
    }
    R Invoke(A... a) {
#if defined(_WIN32)
        Fn fn = MemberOf<Fn>(m_code);
#else
        Fn fn = m_fn;
#endif
        return (m_pthis->*fn)(a...);
    }

private:
    Handler *m_pthis;
#if defined(_WIN32)
    void *m_code;
    void *const &StoredFn() const { return m_code; }
#else
    Fn m_fn;
    const Fn &StoredFn() const { return m_fn; }
#endif
};
#if defined(_WIN32)
// With 4-byte pointers: 4 for the table, 4 for the object and 4 for the code. The GCC form ends in
// an 8-byte member pointer instead, giving 16.
static_assert(sizeof(Deleg<int, int, int>) == 12, "MSVC's handler object: table, object, code");
#else
static_assert(sizeof(Deleg<int, int, int>) == 16, "GCC's handler object: table, object, code, adjustment");
#endif

// Interface pointers in the order Change first saw them. Log prints the index instead of the
// address, so the text is the same from run to run. Once 16 are stored, further ones are logged as
// -1.
void *g_known[16];
int g_knownCount = 0;
int KnownIndex(void *p) {
    for (int i = 0; i < g_knownCount; ++i)
        if (g_known[i] == p) return i;
    return -1;
}

// One configurable handler object. Behave and Recall set its fields, and the hook methods read
// them on each call, so a change takes effect at the next call. Several Deleg objects may point to
// the same Handler, which then share its settings. Cell and Print use result but neither action
// nor recall.
class Handler {
public:
    int index = 0;
    int result = kIgnored;
    int value = 0;
    ShProbeAction action = nullptr;
    void *ctx = nullptr;

    bool recall = false;
    int newA = 0, newB = 0;
    int cell = 0;  // what a Cell handler returns a reference to

    int Add(int a, int b) {
        char what[48] = "";
        if (g_log) std::snprintf(what, sizeof what, "Add(%d,%d)", a, b);
        // The recalled call goes through the table again and can reach this same handler. With
        // recalling set it then takes the plain path below, which ends the recursion.
        if (recall && !recalling) {
            Log(what, true);
            return RecallWith([&] { return static_cast<ITarget *>(g_core->GetIfacePtr())->Add(newA, newB); });
        }
        return Run(what, true);
    }
    void Note(int v) {
        char what[48];
        std::snprintf(what, sizeof what, "Note(%d)", v);
        if (recall && !recalling) {
            Log(what, false);
            RecallWith([&] {
                static_cast<ITarget *>(g_core->GetIfacePtr())->Note(newA);
                return 0;
            });
            return;
        }
        Run(what, false);
    }
    int &Cell(int i) {
        // Cell formats its own line because the stored values here are pointers to int, which Log
        // would print as if they were ints.
        char line[160];
        // The stored return values of a reference are pointers to the referent.
        int *const *orig = static_cast<int *const *>(g_core->GetOrigRet());
        int *const *over = static_cast<int *const *>(g_core->GetOverrideRet());
        char origText[16] = "-", overText[16] = "-";
        if (orig && *orig) std::snprintf(origText, sizeof origText, "%d", **orig);
        if (over && *over) std::snprintf(overText, sizeof overText, "%d", **over);
        std::snprintf(line, sizeof line, "%s%d Cell(%d) st=%d prev=%d orig=%s over=%s", SHPROBE_TAG, index, i,
                      g_core->GetStatus(), g_core->GetPrevRes(), origText, overText);
        if (g_log) g_log(g_logCtx, line);
        // The reference returned must outlive the call: HookedCall keeps its address and passes it
        // on to later handlers and the caller. A field serves for that, where a local would be
        // gone. The next Cell call on this handler overwrites it.
        cell = value;
        g_core->SetRes(static_cast<MetaRes>(result));
        return cell;
    }
    void Print(int level, const char *text) {
        char line[160];
        std::snprintf(line, sizeof line, "%s%d Print(%d,%s) st=%d", SHPROBE_TAG, index, level, text, g_core->GetStatus());
        if (g_log) g_log(g_logCtx, line);
        g_core->SetRes(static_cast<MetaRes>(result));
    }
    int Manual(int v) {
        char what[48];
        std::snprintf(what, sizeof what, "Manual(%d)", v);
        return Run(what, true);
    }

private:
    bool recalling = false;

    // What a recalling handler does: its result first, then DoRecall, the override it starts the
    // new call with, the call through the table, and MRES_SUPERCEDE with that call's value.
    template <class Again>
    int RecallWith(Again again) {
        // The action runs before SetRes, so hooked calls made inside it are over before this
        // call's own result is set.
        if (action) action(ctx);
        g_core->SetRes(static_cast<MetaRes>(result));
        g_core->DoRecall();
        // Lets the new call start with this handler's value as its override. The null check covers
        // calls with no return storage, such as Note, for which HookedCall passes null pointers.
        if (result >= kOverride) {
            if (int *over = static_cast<int *>(g_core->GetOverrideRetPtr())) *over = value;
        }
        recalling = true;
        int r = again();
        recalling = false;
        // Replaces the result set above: the recalled call has already done the work, so the outer
        // HookedCall must not run the original again and should return r.
        g_core->SetRes(kSupercede);
        return r;
    }
    int Run(const char *what, bool hasValue) {
        Log(what, hasValue);
        return Quiet();
    }
    // Must run before Quiet, so that st and prev show the state the handler found, not the one it
    // leaves. Handler 1 in a post hook on the first known object may log "P1 Add(2,3) on=0 st=0
    // prev=0 orig=5 over=-", where "-" means no override value is available.
    void Log(const char *what, bool hasValue) {
        if (!g_log) return;  // nobody listens (a benchmark): only what the protocol needs
        char line[160];
        const int on = KnownIndex(g_core->GetIfacePtr());
        const int *over = static_cast<const int *>(g_core->GetOverrideRet());
        char overText[16] = "-";
        if (hasValue && over) std::snprintf(overText, sizeof overText, "%d", *over);
        if (hasValue) {
            const int *orig = static_cast<const int *>(g_core->GetOrigRet());
            std::snprintf(line, sizeof line, "%s%d %s on=%d st=%d prev=%d orig=%d over=%s", SHPROBE_TAG, index, what, on,
                          g_core->GetStatus(), g_core->GetPrevRes(), orig ? *orig : -1, overText);
        } else {
            std::snprintf(line, sizeof line, "%s%d %s on=%d st=%d prev=%d", SHPROBE_TAG, index, what, on,
                          g_core->GetStatus(), g_core->GetPrevRes());
        }
        g_log(g_logCtx, line);
    }
    // Runs the action, then reports the result. The value returned only matters when result is
    // kOverride or kSupercede, as HookedCall drops it otherwise.
    int Quiet() {
        if (action) action(ctx);
        g_core->SetRes(static_cast<MetaRes>(result));
        return value;
    }
};

constexpr int kHandlers = 8;
Handler g_handlers[kHandlers];

// ---- declarations: slot, manager, hook function -------------------------------------------------
struct DeclState {
    int vtbloffs;
    int vtblidx;
    int thisptroffs;
    ManagerInfo *hi;
};
DeclState g_add = {0, -1, 0, nullptr};
DeclState g_note = {0, -1, 0, nullptr};
// A manual hook on the ITarget part of a Target: the pointer hooked is the Target itself.
constexpr int kManualThisOffs = static_cast<int>(sizeof(void *));
// Slot 2 is only the starting value; Reconfigure can move this declaration to another slot.
DeclState g_manual = {0, 2, kManualThisOffs, nullptr};
DeclState g_cell = {0, -1, 0, nullptr};
DeclState g_print = {0, -1, 0, nullptr};
DeclState g_printPlain = {0, -1, 0, nullptr};

// In the Itanium form a virtual method is stored as its byte offset in the table plus 1, so the
// low bit marks it. With 4-byte pointers a ptr of 9 gives (9 - 1) / 4 = slot 2.
template <class M>
void Decode(DeclState &d, M m) {
    RawMember r = RawOf(m);
    if ((r.ptr & 1) == 0) {
        d.vtblidx = -1;  // not virtual: nothing to hook
        return;
    }
    d.vtblidx = static_cast<int>((r.ptr - 1) / static_cast<std::intptr_t>(sizeof(void *)));
    d.thisptroffs = static_cast<int>(r.adj);
    d.vtbloffs = 0;
}

// A hook function's stored return value; a reference is kept as a pointer to its referent.
template <class T>
struct RetHolder {
    T v{};
    void Set(T x) { v = x; }
    T Get() { return v; }
};
template <class T>
struct RetHolder<T &> {
    T *v = nullptr;
    void Set(T &x) { v = &x; }
    T &Get() { return *v; }
};
// Only lets HookedCall declare and assign its holders for void methods too; the value is never
// looked at.
template <>
struct RetHolder<void> {
    int v = 0;
};

template <class R, class... A>
using OrigCaller = R (*)(void *code, void *self, A... a);

// Runs one hooked call: pre handlers, the original unless superseded, post handlers, then the
// choice of return value. self is the object the caller used, and callOrig knows how to call the
// original with its convention.
template <class R, class... A>
R HookedCall(DeclState &d, void *self, OrigCaller<R, A...> callOrig, A... a) {
    // The address of the table entry, not its content, is what identifies the hooked function to
    // the core.
    void **slot = *reinterpret_cast<void ***>(static_cast<char *>(self) + d.vtbloffs) + d.vtblidx;
    VfnPtr *vp = d.hi->FindVfnPtr(slot);
    void *orig = vp->GetOrigEntry();
    Iface *ifc = vp->FindIface(self);
    // A table is shared by all objects of a class, so calls on objects nobody hooked arrive here
    // as well and go straight to the original. No hook loop has begun yet, so none has to be
    // ended.
    if (!ifc) return callOrig(orig, self, a...);

    g_core->HookLoopBegin(ifc);
    HookList *lists[2] = {ifc->GetPreHooks(), ifc->GetPostHooks()};
    MetaRes status = kIgnored, prev_res = kIgnored, cur_res = kIgnored;
    RetHolder<R> orig_ret, override_ret, plugin_ret;
    void *ifptr = nullptr;
    constexpr bool kVoid = std::is_void<R>::value;
    // Hands the core the addresses of these locals, through which SetRes, GetStatus and the like
    // reach this call. Overrides are written through the returned pointer, not directly to
    // override_ret.
    auto *pOverride = static_cast<RetHolder<R> *>(g_core->SetupHookLoop(
        &status, &prev_res, &cur_res, &ifptr, kVoid ? nullptr : &orig_ret, kVoid ? nullptr : &override_ret));

    for (int phase = 0; phase < 2; ++phase) {
        if (phase == 1) {
            if (status != kSupercede) {
                if constexpr (kVoid) callOrig(orig, self, a...);
                else orig_ret.Set(callOrig(orig, self, a...));
            } else {
                // The original was skipped, so post handlers that ask for the original's return
                // value get the override instead.
                orig_ret = override_ret;
            }
        }
        // Skips only the handlers of this phase. After phase 0 the loop still goes on to decide
        // about the original.
        if (!g_core->ShouldContinue()) continue;
        // prev_res starts afresh in each phase, while status carries over from the pre handlers to
        // the post handlers.
        prev_res = kIgnored;
        HookIter *it = lists[phase]->GetIter();
        bool abandoned = false;
        while (!it->End()) {
            cur_res = kIgnored;
            // Turns the interface part back into the pointer that was hooked. For a manual hook
            // with offset 4, a self of 0x1004 gives 0x1000, the Target itself.
            ifptr = static_cast<char *>(self) - it->ThisPtrOffs();
            // Unchecked cast: the handler must have been created with exactly these template
            // arguments, which MakeHandler has to match.
            auto *h = static_cast<Deleg<R, A...> *>(it->Handler());
            if constexpr (kVoid) h->Invoke(a...);
            else plugin_ret.Set(h->Invoke(a...));
            prev_res = cur_res;
            // Keeps the highest result so far. If one handler returns kOverride with 7 and the
            // next kHandled, status stays at 2, prev_res becomes 1 and the 7 survives. Of two
            // overriding handlers, the later one's value wins.
            if (cur_res > status) status = cur_res;
            if (cur_res >= kOverride && !kVoid) *pOverride = plugin_ret;
            // Checked only after the result is folded in. A recalling handler ends with
            // kSupercede, so even when the loop stops here, status is 3, the original is skipped
            // and the recalled value is returned.
            if (!g_core->ShouldContinue()) {
                abandoned = true;  // the instance's lists may be gone
                break;
            }
            it->Next();
        }
        if (!abandoned) lists[phase]->ReleaseIter(it);
    }
    g_core->HookLoopEnd();
    // If the original gives 5 and a post handler overrides with 9, the caller gets 9; with
    // kHandled at most, it gets 5.
    if constexpr (!kVoid) return status >= kOverride ? pOverride->Get() : orig_ret.Get();
}

// The original of a formatted method gets the text through "%s", never as a format.
void PrintOriginal(void *code, void *self, int level, const char *text) {
    void (Empty::*m)(int, const char *, ...) = MemberOf<void (Empty::*)(int, const char *, ...)>(code);
    (static_cast<Empty *>(self)->*m)(level, "%s", text);
}

// Exists for the table entry of Func. Entered through a hooked table, Func's this is the hooked
// object and not an AddHookFunc, so Func must not use members of its own. It has to stay the first
// virtual method, and its signature has to match the target's. The structs below follow the same
// pattern.
struct AddHookFunc {
    virtual int Func(int a, int b) { return HookedCall<int, int, int>(g_add, this, &CallMember<int, int, int>, a, b); }
};
struct NoteHookFunc {
    virtual void Func(int v) { HookedCall<void, int>(g_note, this, &CallMember<void, int>, v); }
};
struct ManualHookFunc {
    virtual int Func(int v) { return HookedCall<int, int>(g_manual, this, &CallMember<int, int>, v); }
};
struct CellHookFunc {
    virtual int &Func(int i) { return HookedCall<int &, int>(g_cell, this, &CallMember<int &, int>, i); }
};
// Formats once; handlers and the original see the text.
struct PrintHookFunc {
    virtual void Func(int level, const char *fmt, ...) {
        // Longer text is cut to 4095 characters. The buffer lives only for this call, so handlers
        // must not keep the pointer.
        char text[4096];
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(text, sizeof text, fmt, ap);
        va_end(ap);
        HookedCall<void, int, const char *>(g_print, this, &PrintOriginal, level, static_cast<const char *>(text));
    }
};
// Never called directly; Manage reads the table pointer from the start of each instance.
AddHookFunc g_addInst;
NoteHookFunc g_noteInst;
ManualHookFunc g_manualInst;
CellHookFunc g_cellInst;
PrintHookFunc g_printInst;

// Shared body of the managers. It refuses everything when there is no core or its interface
// version is not 4. On kGetInfo it reports what d holds at that moment, so d must be filled in
// before.
int Manage(DeclState &d, ManagerAction action, ManagerInfo *hi, const ProtoRec &proto, void *inst) {
    if (!g_core || g_core->GetIfaceVersion() != 4) return 1;
    switch (action) {
        case kGetInfo:
            hi->SetVersion(SHPROBE_HOOKMAN_VERSION);
            hi->SetInfo(d.vtbloffs, d.vtblidx, reinterpret_cast<const char *>(&proto));
            // The word that holds the hook function: the instance's table pointer.
            hi->SetHookfuncVfnptr(*static_cast<void **>(inst));
            return 0;
        case kRegister: d.hi = hi; return 0;
        case kUnregister: d.hi = nullptr; return 0;
    }
    return 1;
}

// Decodes on each call, so that kGetInfo reports the real slot rather than the -1 g_add starts
// with. Repeating it is harmless, as the result is the same each time.
int AddManager(ManagerAction action, ManagerInfo *hi) {
    Decode(g_add, &ITarget::Add);
    return Manage(g_add, action, hi, kAddProto, &g_addInst);
}
int NoteManager(ManagerAction action, ManagerInfo *hi) {
    Decode(g_note, &ITarget::Note);
    return Manage(g_note, action, hi, kNoteProto, &g_noteInst);
}
// Decodes nothing: the slot comes from g_manual, and decoding would undo what Reconfigure set.
int ManualManager(ManagerAction action, ManagerInfo *hi) {
    return Manage(g_manual, action, hi, kManualProto, &g_manualInst);
}
int CellManager(ManagerAction action, ManagerInfo *hi) {
    Decode(g_cell, &IExtra::Cell);
    return Manage(g_cell, action, hi, kCellProto, &g_cellInst);
}
int PrintManager(ManagerAction action, ManagerInfo *hi) {
    Decode(g_print, &IExtra::Print);
    return Manage(g_print, action, hi, kPrintProto, &g_printInst);
}
int PrintPlainManager(ManagerAction action, ManagerInfo *hi) {
    Decode(g_printPlain, &IExtra::Print);
    return Manage(g_printPlain, action, hi, kPrintPlainProto, &g_printInst);
}

// ---- the table the test drives -------------------------------------------------------------------
void Attach(void *sourceHook, int plug, void (*log)(void *, const char *), void *logCtx) {
    g_core = static_cast<Core *>(sourceHook);
    g_plug = plug;
    g_log = log;
    g_logCtx = logCtx;
    for (int i = 0; i < kHandlers; ++i) g_handlers[i].index = i;
}

// The template arguments must be the ones the declaration's hook function passes to HookedCall,
// because that casts the stored handler back to this type. The new object belongs to the caller
// until AddHook accepts it.
Delegate *MakeHandler(int decl, int handler) {
    Handler *h = &g_handlers[handler];
    switch (decl) {
        case SHPROBE_ADD: return new Deleg<int, int, int>(h, &Handler::Add);
        case SHPROBE_NOTE: return new Deleg<void, int>(h, &Handler::Note);
        case SHPROBE_MANUAL: return new Deleg<int, int>(h, &Handler::Manual);
        case SHPROBE_CELL: return new Deleg<int &, int>(h, &Handler::Cell);
        case SHPROBE_PRINT:
        case SHPROBE_PRINT_PLAIN: return new Deleg<void, int, const char *>(h, &Handler::Print);
    }
    return nullptr;
}

// Adds or removes one hook and returns 1 on success. A missing core, a handler outside 0 to 7 or
// an unknown decl gives 0 before any handler object is made.
int Change(bool add, int decl, void *iface, int handler, int post) {
    if (!g_core || handler < 0 || handler >= kHandlers) return 0;
    if (KnownIndex(iface) < 0 && g_knownCount < 16) g_known[g_knownCount++] = iface;
    ManagerFn man = nullptr;
    int thisoffs = 0;
    void *ptr = iface;
    switch (decl) {
        case SHPROBE_ADD:
            // The offset is needed for the call to the core below, so the slot is decoded here
            // without waiting for the manager to be asked.
            Decode(g_add, &ITarget::Add);
            man = &AddManager;
            thisoffs = g_add.thisptroffs;
            break;
        case SHPROBE_NOTE:
            Decode(g_note, &ITarget::Note);
            man = &NoteManager;
            thisoffs = g_note.thisptroffs;
            break;
        case SHPROBE_MANUAL:
            man = &ManualManager;
            thisoffs = kManualThisOffs;  // the declared offset, whatever a reconfiguration set
            break;
        case SHPROBE_CELL:
            Decode(g_cell, &IExtra::Cell);
            man = &CellManager;
            thisoffs = g_cell.thisptroffs;
            break;
        case SHPROBE_PRINT:
            Decode(g_print, &IExtra::Print);
            man = &PrintManager;
            thisoffs = g_print.thisptroffs;
            break;
        case SHPROBE_PRINT_PLAIN:
            Decode(g_printPlain, &IExtra::Print);
            man = &PrintPlainManager;
            thisoffs = g_printPlain.thisptroffs;
            break;
        default: return 0;
    }
    if (add) {
        Delegate *d = MakeHandler(decl, handler);
        bool ok = g_core->AddHook(g_plug, ptr, thisoffs, man, d, post != 0);
        if (!ok) d->DeleteThis();  // the core did not take it
        return ok;
    }
    // A removal names its handler with an equal temporary that stays ours.
    Delegate *tmp = MakeHandler(decl, handler);
    bool ok = g_core->RemoveHook(g_plug, ptr, thisoffs, man, tmp, post != 0);
    tmp->DeleteThis();
    return ok;
}

int Hook(int decl, void *iface, int handler, int post) { return Change(true, decl, iface, handler, post); }
int Unhook(int decl, void *iface, int handler, int post) { return Change(false, decl, iface, handler, post); }

// A handler index outside 0 to 7 is ignored. result holds a MetaRes number, and value is what the
// handler then returns.
void Behave(int handler, int result, int value, ShProbeAction action, void *ctx) {
    if (handler < 0 || handler >= kHandlers) return;
    Handler &h = g_handlers[handler];
    h.result = result;
    h.value = value;
    h.action = action;
    h.ctx = ctx;
}

void Reconfigure(int vtblidx, int vtbloffs, int thisptroffs) {
    // The manager goes first, while g_manual still describes the slot its hooks sit on. The new
    // numbers are reported at the next kGetInfo, so hooks have to be added again afterwards.
    g_core->RemoveHookManager(g_plug, &ManualManager);
    g_manual.vtblidx = vtblidx;
    g_manual.vtbloffs = vtbloffs;
    g_manual.thisptroffs = thisptroffs;
}

// Calls Add without running the handlers. If the core has no original for the slot, the ordinary
// virtual call is used; otherwise the saved code is called directly, past the table.
int CallOriginalAdd(void *iface, int a, int b) {
    CallCls *cc = g_core->GetCallClass(iface, sizeof(ITarget));
    DeclState d{};
    Decode(d, &ITarget::Add);
    void *orig = cc->GetOrigFunc(d.thisptroffs + d.vtbloffs, d.vtblidx);
    int r;
    if (!orig) r = static_cast<ITarget *>(cc->GetThisPtr())->Add(a, b);
    else r = CallMember<int, int, int>(orig, static_cast<char *>(cc->GetThisPtr()) + d.thisptroffs, a, b);
    g_core->ReleaseCallClass(cc);
    return r;
}

int LiveHandlers() { return g_live; }

// Sets the arguments of the repeated call: Add uses newA and newB, Note only newA.
void Recall(int handler, int on, int newA, int newB) {
    if (handler < 0 || handler >= kHandlers) return;
    g_handlers[handler].recall = on != 0;
    g_handlers[handler].newA = newA;
    g_handlers[handler].newB = newB;
}

// Filled by position, so the order must follow the fields of ShProbeApi.
const ShProbeApi kApi = {&Attach, &Hook, &Unhook, &Behave, &Reconfigure, &CallOriginalAdd, &LiveHandlers, &Recall};

}  // namespace

// C linkage keeps the exported name unmangled, so it can be looked up by name. The table is static
// and stays valid while the module is loaded.
SHPROBE_EXPORT const ShProbeApi *ShProbe() { return &kApi; }
