// A Metamod plug-in that does what its test tells it and reports what it is called with.
// Built several times with PROBE_NAME, PROBE_TAG, PROBE_API_VERSION and PROBE_OFFERS_API.
#include <cstdio>
#include <cstring>

#include "metamod/ISmmAPI.h"
#include "metamod/ISmmPlugin.h"
#include "probe_control.h"
#include "public/icvar.h"
#include "sourcehook/sourcehook.h"
#include "tier1/convar.h"

#ifndef PROBE_API_VERSION
// A build can set another number to make the probe claim a different API version through
// GetApiVersion.
#define PROBE_API_VERSION PLAPI_VERSION
#endif
#ifndef PROBE_OFFERS_API
// Built with 0, CreateInterface answers IFACE_FAILED for every name, as a library that is no
// plug-in would.
#define PROBE_OFFERS_API 1
#endif

#define PROBE_CAT2(a, b) a##b
#define PROBE_CAT(a, b) PROBE_CAT2(a, b)

// The SourceHook macros refer to these two by name, so they have to be visible under exactly these
// names. Load fills them in before it adds a hook.
SourceHook::ISourceHook *g_SHPtr = nullptr;
PluginId g_PLID = 0;

namespace {

// Null until Load has fetched it, and until then Record drops what it is given.
ProbeControl *g_control = nullptr;
ISmmAPI *g_api = nullptr;

// Generates the hook manager for a virtual method with one int parameter and an int result; the
// SH_ADD_HOOK_STATICFUNC lines in Load depend on it.
SH_DECL_HOOK1(ProbeTarget, Poke, SH_NOATTRIB, 0, int, int);

void Record(const char *event) {
    if (g_control) g_control->Record(PROBE_NAME, event);
}

// Recordf("pre Poke", 4) reports "pre Poke 4", the form the tests search for.
void Recordf(const char *what, int number) {
    char text[128];
    std::snprintf(text, sizeof(text), "%s %d", what, number);
    Record(text);
}

ProbeBehaviour DefaultBehaviour() { return ProbeBehaviour(); }

// Asks again on each call and returns a copy, so a test can change the behaviour between two
// events. Without a control object the defaults apply.
ProbeBehaviour Behaviour() {
    ProbeBehaviour *b = g_control ? g_control->BehaviourOf(PROBE_NAME) : nullptr;
    return b ? *b : DefaultBehaviour();
}

// Returns false in every mode, so a caller can return its result directly as the refusal.
bool Refuse(char *error, size_t maxlength, const char *reason) {
    switch (Behaviour().errorMode) {
        case kProbeErrorShort:
            std::snprintf(error, maxlength, "%s", reason);
            break;
        case kProbeErrorFillBuffer:
            std::memset(error, 'F', maxlength);
            break;
        case kProbeErrorOverrun:
            std::memset(error, 'O', maxlength + 200);
            break;
        // The buffer stays exactly as the caller passed it in.
        default:
            break;
    }
    return false;
}

void CommandCallback() { Record("command run"); }

ConVar g_var(PROBE_NAME "_var", "1", FCVAR_NONE, "a probe's variable");
ConCommand g_cmd(PROBE_NAME "_cmd", CommandCallback, "a probe's command");
// Kept out of the list OneTimeInit hands over; the probe registers it with the engine itself.
ConCommand g_stray(PROBE_NAME "_stray", CommandCallback, "registered behind Metamod's back", FCVAR_UNREGISTERED);

// Says when the library really goes: its globals are destroyed only then.
struct UnloadWitness {
    // g_control is a plain pointer and so still readable while the globals are destroyed, but the
    // object it points to has to outlive the library.
    ~UnloadWitness() { Record("library closed"); }
} g_witness;

class ProbeListener : public IMetamodListener {
public:
    void OnPluginLoad(PluginId id) override { Recordf("OnPluginLoad", id); }
    void OnPluginUnload(PluginId id) override { Recordf("OnPluginUnload", id); }
    void OnPluginPause(PluginId id) override { Recordf("OnPluginPause", id); }
    void OnPluginUnpause(PluginId id) override { Recordf("OnPluginUnpause", id); }
    void OnLevelInit(const char *map, const char *, const char *, const char *, bool, bool) override {
        char text[160];
        // A long map name is cut to the buffer, and a null one is reported as "(null)" instead of
        // being formatted.
        std::snprintf(text, sizeof(text), "OnLevelInit %s", map ? map : "(null)");
        Record(text);
    }
    void OnLevelShutdown() override { Record("OnLevelShutdown"); }
    void OnVSPListening(IServerPluginCallbacks *iface) override { Record(iface ? "OnVSPListening" : "OnVSPListening null"); }
    // The three queries answer to different prefixes, for example "Probe_beta", "ProbeEngine_beta"
    // and "ProbeGame_beta", so a test can tell which kind of query reached the listener.
    void *OnMetamodQuery(const char *iface, int *ret) override { return Answer(iface, "Probe_" PROBE_NAME, ret); }
    void *OnEngineQuery(const char *iface, int *ret) override { return Answer(iface, "ProbeEngine_" PROBE_NAME, ret); }
    void *OnGameDLLQuery(const char *iface, int *ret) override { return Answer(iface, "ProbeGame_" PROBE_NAME, ret); }

private:
    // The listener's own address serves as the non-null answer. Both outcomes write ret when there
    // is one, and a null name is declined.
    void *Answer(const char *iface, const char *mine, int *ret) {
        if (iface && std::strcmp(iface, mine) == 0) {
            if (ret) *ret = IFACE_OK;
            return this;
        }
        if (ret) *ret = IFACE_FAILED;
        return nullptr;
    }
} g_listener;

int OnPokePre(int value) {
    Recordf("pre Poke", value);
    // The test may act here while the hooked call is on the stack. The line recorded afterwards
    // shows that this handler ran on to its end.
    if (g_control) g_control->InHook(PROBE_NAME);
    Record("pre hook returns");
    // MRES_IGNORED leaves the original's result standing, so the 0 is not used.
    RETURN_META_VALUE(MRES_IGNORED, 0);
}

int OnPokePost(int value) {
    Recordf("post Poke", value);
    RETURN_META_VALUE(MRES_IGNORED, 0);
}

// Accessor has to name the plug-in object before its class is complete; Self() and the method's
// body follow once g_plugin exists.
class ProbePlugin;
ProbePlugin *Self();

class Accessor : public IConCommandBaseAccessor {
public:
    bool RegisterConCommandBase(ConCommandBase *entry) override;
} g_accessor;

class ProbePlugin : public ISmmPlugin {
public:
    int GetApiVersion() override { return PROBE_API_VERSION; }

    // The order matters: g_api is set before OneTimeInit, whose accessor dereferences it, and
    // g_control before the first Record. The API is lent before the behaviour is read, so the test
    // holds it even when the load is refused.
    bool Load(PluginId id, ISmmAPI *ismm, char *error, size_t maxlength, bool late) override {
        g_api = ismm;
        CreateInterfaceFn engine = ismm->engineFactory();
        g_control = static_cast<ProbeControl *>(engine(MMPROBE_CONTROL_VERSION, nullptr));
        char text[64];
        std::snprintf(text, sizeof(text), "Load %d late=%d", id, late ? 1 : 0);
        Record(text);
        if (g_control) g_control->Lent(PROBE_NAME, ismm, this);

        ProbeBehaviour b = Behaviour();
        if (b.addListener) ismm->AddListener(this, &g_listener);
        if (b.hookTarget) {
            // The id and the hook library have to be in place before SH_ADD_HOOK_STATICFUNC, which
            // reads both globals.
            g_PLID = id;
            g_SHPtr = static_cast<SourceHook::ISourceHook *>(ismm->MetaFactory(MMIFACE_SOURCEHOOK, nullptr, nullptr));
            ProbeTarget *target = g_control ? g_control->Target() : nullptr;
            // Left in place on purpose: Metamod is to find and remove them at unload.
            if (g_SHPtr && target) {
                SH_ADD_HOOK_STATICFUNC(ProbeTarget, Poke, target, OnPokePre, false);
                SH_ADD_HOOK_STATICFUNC(ProbeTarget, Poke, target, OnPokePost, true);
            }
        }
        if (b.registerConsole) ConCommandBaseMgr::OneTimeInit(&g_accessor);
        if (b.registerStray) {
            ICvarV02 *cvar = static_cast<ICvarV02 *>(engine(VENGINE_CVAR_INTERFACE_VERSION, nullptr));
            if (cvar) cvar->RegisterConCommandBase(&g_stray);
        }
        // Refuses only at the end, when the listener, hooks and console entries are already
        // registered, so a failed load leaves them for Metamod to clear away.
        if (!b.loadSucceeds) return Refuse(error, maxlength, "the probe was told to refuse");
        return true;
    }
    bool Unload(char *error, size_t maxlength) override {
        // Reported before the answer is given, so a refused attempt is visible to the test too.
        Record("Unload");
        return Behaviour().unloadSucceeds ? true : Refuse(error, maxlength, "the probe holds on");
    }
    bool Pause(char *error, size_t maxlength) override {
        Record("Pause");
        return Behaviour().pauseSucceeds ? true : Refuse(error, maxlength, "the probe cannot pause now");
    }
    bool Unpause(char *error, size_t maxlength) override {
        Record("Unpause");
        return Behaviour().unpauseSucceeds ? true : Refuse(error, maxlength, "the probe cannot resume now");
    }
    void AllPluginsLoaded() override { Record("AllPluginsLoaded"); }
    const char *GetAuthor() override { return "Probe Author"; }
    const char *GetName() override { return "Probe " PROBE_NAME; }
    const char *GetDescription() override { return "Reports what Metamod does to it"; }
    const char *GetURL() override { return "http://probe.invalid/" PROBE_NAME; }
    const char *GetLicense() override { return "Public domain"; }
    const char *GetVersion() override { return "1.0." PROBE_NAME; }
    const char *GetDate() override { return "2008-01-01"; }
    const char *GetLogTag() override { return PROBE_TAG; }
} g_plugin;

ProbePlugin *Self() { return &g_plugin; }

// OneTimeInit calls this for the entries in its list; passing Self() along makes this plug-in
// their owner in Metamod's books.
bool Accessor::RegisterConCommandBase(ConCommandBase *entry) { return g_api->RegisterConCmdBase(Self(), entry); }

}  // namespace

DLL_EXPORT void *CreateInterface(const char *name, int *code) {
    if (PROBE_OFFERS_API && name && std::strcmp(name, PLAPI_NAME) == 0) {
        if (code) *code = IFACE_OK;
        // Converted to ISmmPlugin before it becomes a void pointer, because the caller will cast
        // it back to that very type.
        return static_cast<ISmmPlugin *>(Self());
    }
    if (code) *code = IFACE_FAILED;
    return nullptr;
}
