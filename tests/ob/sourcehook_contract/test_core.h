// A second, independent version-5 hook core, written for tests only from the published facts
// of the protocol: its own declarations of the crossing tables (no sdk header), a log of every
// call the plug-in's hook code makes into it, and just enough hooking (one shared slot list,
// ignore requests, recalls) to drive the code the macros generate.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace tc {

struct PassInfo {
    std::size_t size;
    int type;
    unsigned flags;
};
struct V2Info {
    void *ctor, *copyCtor, *dtor, *assign;
};
struct ProtoInfo {
    int numOfParams;
    PassInfo ret;
    const PassInfo *params;
    int convention;
    V2Info ret2;
    const V2Info *params2;
};

// The plug-in's handler objects, as far as a core sees them.
class Delegate {
public:
    virtual bool IsEqual(Delegate *other) = 0;  // 0
    virtual void DeleteThis() = 0;              // 1
};

class ManagerInfo {
public:
    virtual void SetInfo(int version, int vtbloffs, int vtblidx, ProtoInfo *proto, void *hookfuncVfnptr) = 0;
};
typedef int (*PubFunc)(bool store, ManagerInfo *hi);

class Context {
public:
    virtual Delegate *GetNext() = 0;           // 0
    virtual void *GetOverrideRetPtr() = 0;     // 1
    virtual const void *GetOrigRetPtr() = 0;   // 2
    virtual bool ShouldCallOrig() = 0;         // 3
};

// What SetInfo was told, once per query.
struct Described {
    int version = -1;
    int vtbloffs = -1;
    int vtblidx = -1;
    ProtoInfo *proto = nullptr;
    void *hookfuncVfnptr = nullptr;
    bool called = false;
};

struct AddCall {
    int plug, mode;
    void *iface;
    int offs;
    PubFunc pub;
    Delegate *handler;
    bool post;
};

class TestCore {
public:
    TestCore();
    ~TestCore();
    void *Table() { return &words_; }  // what the plug-ins get as their ISourceHook*

    // The versions the core claims (a hook manager must refuse anything but 5 / >= 5).
    int ifaceVersion = 5;
    int implVersion = 5;

    std::vector<std::string> log;  // one entry per call from the plug-in's hook code
    std::vector<AddCall> adds;
    std::vector<void *> removeHookManager;  // pubfuncs given to RemoveHookManager
    // Queries a hook manager the way the core does; the answer and what it described.
    int Query(PubFunc pub, bool store, ManagerInfo *hi, Described *out);
    ManagerInfo *ActiveInfoOf(PubFunc pub);  // the info object handed to an active manager
    int Removed() const { return removed_; }  // stored handlers removed (DeleteThis called)
    bool refuseOriginal = false;  // ShouldCallOrig answers false

    // The slot functions (test_core.cpp) reach the core through these.
    struct Ctx;
    class Info;
    int AddHook(int plug, int mode, void *iface, int offs, PubFunc pub, Delegate *h, bool post);
    bool RemoveHook(int plug, void *iface, int offs, PubFunc pub, Delegate *h, bool post);
    Context *SetupHookLoop(void *hi, void *vfnptr, void *thisptr, void **origCallAddr, int *status, int *prev,
                           int *cur, const void *origRet, void *overrideRet);
    void EndContext(Context *c);
    void SetIgnoreHooks(void *vfnptr);
    void ResetIgnoreHooks(void *vfnptr);
    void DoRecall();
    void RemoveHookManager(int plug, PubFunc pub);
    Ctx *Top();

private:
    struct Hook {
        int id;
        int plug;
        PubFunc pub;
        void *adjusted;  // NULL: every instance of the table
        int offs;
        Delegate *handler;
        bool post;
    };
    struct Slot {
        void **vfnptr;
        void *orig;
        std::vector<PubFunc> managers;  // [0] patched in
        std::vector<Hook> hooks;
    };
    Info *InfoOf(PubFunc pub);
    Slot *SlotFor(void *vfnptr);

    // The object the plug-ins call: its first word is the table, then the core it stands for.
    struct Words {
        void *const *table;
        TestCore *core;
    } words_;
    std::map<void *, Slot> slots_;
    std::map<PubFunc, Info *> infos_;
    std::vector<Ctx *> stack_;
    int nextId_ = 1;
    int removed_ = 0;
    bool recallPending_ = false;
};

}  // namespace tc
