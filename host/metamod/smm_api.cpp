/*
 * Answers the calls plug-ins make on the API object: factories, interface queries, printing,
 * console entries and listeners. Calls that name a plug-in go through the plug-in manager to its
 * record, and what they register is kept there so it can be undone when the plug-in goes.
 * Interface queries travel through the plug-ins' listeners in load order, with the hook library's
 * interface and the server's own factories filling in around them. The engine, console and log are
 * reached through the services object, which must outlive this one.
 */
#include "smm_api.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "format_iface.h"
#include "hook_control.h"
#include "metamod.h"
#include "metamod/ISmmPlugin.h"
#include "plugin_manager.h"
#include "plugin_text.h"
#include "../shared/console_registry.h"
#include "tier1/convar.h"

namespace simhost {

namespace {

// The hook library's interface and implementation versions, as Metamod 1.4 reports them.
constexpr int kShInterfaceVersion = 4;
constexpr int kShImplVersion = 3;

// Longest console or log line a plug-in's formatted text makes; longer text is cut.
constexpr size_t kMaxFormatted = 2048;

// A factory that knows nothing is safer to hand out than none.
void *NoInterfaces(const char *, int *code) {
    // The code pointer is optional in the CreateInterface convention, hence the check.
    if (code) *code = IFACE_FAILED;
    return nullptr;
}

// Keeps a log entry on one line: trailing line ends are dropped and inner ones become spaces, so
// "a\nb\n" gives "a b". Text made only of line ends gives an empty string.
std::string OneLine(const char *text) {
    std::string line = text;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    for (char &c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return line;
}

}  // namespace

SmmApi::SmmApi(PluginManager &plugins, MetamodServices &services, HookControl &hooks)
    : plugins_(plugins), services_(services), hooks_(hooks), accessor_(services) {
    // Synthesized factories are plain function pointers with no room for an object, so they find
    // the one to ask through this shared owner.
    SetSyntheticFactoryOwner(this);
}

SmmApi::~SmmApi() {
    // A newer SmmApi may have taken over ownership meanwhile; clearing it regardless would cut
    // that one off.
    if (SyntheticFactoryOwner() == this) SetSyntheticFactoryOwner(nullptr);
}

// Picks the real factory behind a synthesized one. Kinds this server lacks get NoInterfaces, which
// fails every name, so the caller still has something to call.
CreateInterfaceFn SmmApi::ServerSide(FactoryKind kind) {
    switch (kind) {
        case FactoryKind::Engine: return services_.EngineFactory();
        case FactoryKind::GameDll: return services_.ServerFactory();
        // The engine's factory answers the file system's name in this server.
        case FactoryKind::FileSystem: return services_.EngineFactory();
        // Physics is no part of this server.
        case FactoryKind::Physics: break;
    }
    return &NoInterfaces;
}

// Listeners are asked first, in load order, and the first non-null pointer wins, so a plug-in can
// replace an interface the server has. Next comes the hook library under its own name, and last
// the server's factory for this kind.
void *SmmApi::SyntheticQuery(FactoryKind kind, const char *name, int *code) {
    if (code) *code = IFACE_FAILED;
    if (!name) return nullptr;
    void *found = nullptr;
    plugins_.ForEachListener([&](int, IMetamodListener *listener) {
        // The listener's status goes into a local that is not read: the pointer alone decides, and
        // the caller's code is set from it afterwards.
        int answer = IFACE_FAILED;
        switch (kind) {
            case FactoryKind::Engine: found = listener->OnEngineQuery(name, &answer); break;
            case FactoryKind::GameDll: found = listener->OnGameDLLQuery(name, &answer); break;
            case FactoryKind::FileSystem: found = listener->OnFileSystemQuery(name, &answer); break;
            case FactoryKind::Physics: found = listener->OnPhysicsQuery(name, &answer); break;
        }
        return found != nullptr;
    });
    if (!found && std::strcmp(name, MMIFACE_SOURCEHOOK) == 0) found = hooks_.Api();
    if (found) {
        if (code) *code = IFACE_OK;
        return found;
    }
    // The server's factory receives the caller's code pointer and reports its own status. With no
    // factory, the IFACE_FAILED set at the top stands.
    CreateInterfaceFn server = ServerSide(kind);
    return server ? server(name, code) : nullptr;
}

void SmmApi::LogMsg(ISmmPlugin *pl, const char *msg, ...) {
    if (!msg) return;
    char text[kMaxFormatted];
    va_list args;
    va_start(args, msg);
    // The buffer size counts the terminator, so at most 2047 characters survive.
    std::vsnprintf(text, sizeof(text), msg, args);
    va_end(args);
    text[sizeof(text) - 1] = '\0';
    PluginRecord *record = plugins_.FindByApi(pl);
    // The tag is asked for at each call and passed through PluginText, which copes with null and
    // bounds it to 64 characters. A pointer that matches no loaded plug-in is logged as UNKNOWN
    // and never called through.
    std::string tag = record ? PluginText(record->api->GetLogTag(), 64) : std::string("UNKNOWN");
    services_.LogPrint("[" + tag + "] " + OneLine(text));
}

CreateInterfaceFn SmmApi::engineFactory(bool syn) {
    return syn ? SyntheticFactory(FactoryKind::Engine) : ServerSide(FactoryKind::Engine);
}

CreateInterfaceFn SmmApi::physicsFactory(bool syn) {
    return syn ? SyntheticFactory(FactoryKind::Physics) : ServerSide(FactoryKind::Physics);
}

CreateInterfaceFn SmmApi::fileSystemFactory(bool syn) {
    return syn ? SyntheticFactory(FactoryKind::FileSystem) : ServerSide(FactoryKind::FileSystem);
}

// Unsynthesized, the game image's own CreateInterface: an address inside that image.
CreateInterfaceFn SmmApi::serverFactory(bool syn) {
    return syn ? SyntheticFactory(FactoryKind::GameDll) : services_.RawServerFactory();
}

CGlobalVars *SmmApi::pGlobals() { return services_.Globals(); }

void SmmApi::ConPrint(const char *str) {
    if (str) services_.ConsolePrint(str);
}

void SmmApi::ConPrintf(const char *fmt, ...) {
    if (!fmt) return;
    char text[kMaxFormatted];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof(text), fmt, args);
    va_end(args);
    text[sizeof(text) - 1] = '\0';
    services_.ConsolePrint(text);
}

// Succeeds only when the entry ends up registered and recorded under the plug-in; the record is
// what lets it be removed when the plug-in goes.
bool SmmApi::RegisterConCmdBase(ISmmPlugin *plugin, ConCommandBase *pCommand) {
    PluginRecord *record = plugins_.FindByApi(plugin);
    ConsoleRegistry *cvar = services_.Cvar();
    if (!record || !pCommand || !cvar) {
        if (pCommand && !record) {
            services_.ConsolePrint("[META] Refused console entry \"" + PluginText(pCommand->GetName(), 128) +
                                   "\" from an unknown plug-in.\n");
        }
        return false;
    }
    // Registering the same entry again succeeds without reaching the console twice, and keeps each
    // pointer in the list at most once.
    for (ConCommandBase *known : record->commands) {
        if (known == pCommand) return true;
    }
    cvar->RegisterConCommandBase(pCommand);
    // The engine refuses a name that is taken; the entry is then not the plug-in's to remove.
    if (!pCommand->IsRegistered()) return false;
    record->commands.push_back(pCommand);
    return true;
}

void SmmApi::UnregisterConCmdBase(ISmmPlugin *plugin, ConCommandBase *pCommand) {
    PluginRecord *record = plugins_.FindByApi(plugin);
    ConsoleRegistry *cvar = services_.Cvar();
    if (!record || !pCommand || !cvar) return;
    auto &commands = record->commands;
    for (auto it = commands.begin(); it != commands.end(); ++it) {
        if (*it == pCommand) {
            // Erasing invalidates the iterator, so the loop must stop here; one match is enough
            // because registration admits no duplicates.
            commands.erase(it);
            break;
        }
    }
    cvar->UnregisterConCommandBase(pCommand);
}

void SmmApi::AddListener(ISmmPlugin *plugin, IMetamodListener *pListener) {
    PluginRecord *record = plugins_.FindByApi(plugin);
    if (!record || !pListener) return;
    // A listener added twice is kept once, so it hears each notification a single time.
    for (IMetamodListener *known : record->listeners) {
        if (known == pListener) return;
    }
    record->listeners.push_back(pListener);
}

void *SmmApi::MetaFactory(const char *iface, int *ret, PluginId *id) {
    // Both outputs get their failure values first, so every early return leaves them defined.
    if (ret) *ret = IFACE_FAILED;
    if (id) *id = 0;
    if (!iface) return nullptr;
    // Unlike in SyntheticQuery, the hook library's name is settled before the listeners are asked,
    // so no plug-in can answer for it here. The id stays 0, since no plug-in owns the answer.
    if (std::strcmp(iface, MMIFACE_SOURCEHOOK) == 0) {
        void *sh = hooks_.Api();
        if (ret) *ret = sh ? IFACE_OK : IFACE_FAILED;
        return sh;
    }
    void *found = nullptr;
    plugins_.ForEachListener([&](int owner, IMetamodListener *listener) {
        int code = IFACE_FAILED;
        void *answer = listener->OnMetamodQuery(iface, &code);
        // Returning false moves on to the next listener; the first non-null answer ends the search
        // and its plug-in's id is reported.
        if (!answer) return false;
        found = answer;
        if (ret) *ret = IFACE_OK;
        if (id) *id = owner;
        return true;
    });
    return found;
}

int SmmApi::FormatIface(char iface[], unsigned int maxlength) { return FormatNextIfaceVersion(iface, maxlength); }

void SmmApi::GetApiVersions(int &major, int &minor, int &plvers, int &plmin) {
    major = kApiMajor;
    minor = kApiMinor;
    plvers = PLAPI_MAX_VERSION;
    plmin = PLAPI_MIN_VERSION;
}

void SmmApi::GetShVersions(int &shvers, int &shimpl) {
    shvers = kShInterfaceVersion;
    shimpl = kShImplVersion;
}

}  // namespace simhost
