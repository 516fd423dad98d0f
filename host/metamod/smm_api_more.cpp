// The parts of ISmmAPI that came with Metamod:Source 1.1 to 1.4: interface searches, paths,
// client printing, the VSP listener switch and the game's user messages.
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "format_iface.h"
#include "metamod.h"
#include "plugin_manager.h"
#include "public/eiface.h"
#include "../shared/console_registry.h"
#include "smm_api.h"

namespace simhost {

namespace {

// The longest interface name a search builds.
constexpr size_t kMaxIfaceName = 256;
// The highest ServerGameDLL version any game of this engine offers is well below this.
constexpr int kMaxGameDllVersion = 20;

}  // namespace

// Success is what pVar says of itself after the registry has had it. Without a registry or without
// pVar nothing is registered and the answer is false.
bool SmmApi::CvarAccessor::RegisterConCommandBase(ConCommandBase *pVar) {
    ConsoleRegistry *cvar = services_.Cvar();
    if (!cvar || !pVar) return false;
    cvar->RegisterConCommandBase(pVar);
    return pVar->IsRegistered();
}

// Asks for the name as given, then for each name FormatNextIfaceVersion makes of it in the local
// buffer. max counts the extra tries: 2 allows three queries, and 0 or a negative value allows
// one. *ret starts as failed, so every early return already reports failure.
void *SmmApi::InterfaceSearch(CreateInterfaceFn fn, const char *iface, int max, int *ret) {
    if (ret) *ret = IFACE_FAILED;
    if (!fn || !iface) return nullptr;
    char name[kMaxIfaceName];
    std::snprintf(name, sizeof name, "%s", iface);
    for (int tries = 0; tries <= (max < 0 ? 0 : max); ++tries) {
        int code = IFACE_FAILED;
        // Only the returned pointer decides; the code the factory writes is dropped.
        if (void *found = fn(name, &code)) {
            if (ret) *ret = IFACE_OK;
            return found;
        }
        // A 0 here means there is no next name to try, so the search ends before max is reached.
        if (FormatNextIfaceVersion(name, sizeof name) == 0) break;
    }
    return nullptr;
}

// A negative min asks for the exact name only. Otherwise the result is the first version found
// counting up, not the highest one offered.
void *SmmApi::VInterfaceMatch(CreateInterfaceFn fn, const char *iface, int min) {
    if (!fn || !iface) return nullptr;
    if (min < 0) return fn(iface, nullptr);
    // Any version from min up: the name's own number first, then min, min+1, ...
    if (void *exact = fn(iface, nullptr)) return exact;
    char name[kMaxIfaceName];
    std::snprintf(name, sizeof name, "%s", iface);
    // Steps back over the trailing digits: "VFoo012" has length 7, the walk stops at 4, and the
    // cut leaves "VFoo".
    size_t digits = std::strlen(name);
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    // A name without a number at its end has no version to vary, so the exact query was the only
    // one possible.
    if (digits == std::strlen(name)) return nullptr;
    name[digits] = '\0';
    // With min 5 this asks for VFoo005, VFoo006 and so on up to VFoo999. A min of 1000 or more
    // asks for nothing further.
    for (int version = min; version < 1000; ++version) {
        char versioned[kMaxIfaceName];
        std::snprintf(versioned, sizeof versioned, "%s%03d", name, version);
        if (void *found = fn(versioned, nullptr)) return found;
    }
    return nullptr;
}

// The text is kept in baseDir_ so that the pointer outlives this call. The next call assigns
// baseDir_ again, so a caller must not hold on to an earlier pointer.
const char *SmmApi::GetBaseDir() {
    baseDir_ = services_.GameDir();
    return baseDir_.c_str();
}

// Text that does not fit is cut to len - 1 characters. A null fmt leaves an empty string, not the
// buffer's old content.
void SmmApi::PathFormat(char *buffer, size_t len, const char *fmt, ...) {
    if (!buffer || len == 0) return;
    buffer[0] = '\0';
    if (!fmt) return;
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, len, fmt, args);
    va_end(args);
#if defined(_WIN32)
    const char separator = '\\';
#else
    const char separator = '/';
#endif
    // Runs over the finished text, so separators that came in through the arguments are changed
    // too: "a/b\c" becomes "a/b/c" outside Windows.
    for (char *c = buffer; *c; ++c) {
        if (*c == '/' || *c == '\\') *c = separator;
    }
}

// The message is cut at 4095 characters. The engine is looked up on each call, and without one the
// text is dropped silently.
void SmmApi::ClientConPrintf(edict_t *client, const char *fmt, ...) {
    if (!client || !fmt) return;
    char text[4096];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    CreateInterfaceFn engineFactory = services_.EngineFactory();
    auto *engine = engineFactory
                       ? static_cast<IVEngineServer *>(engineFactory(INTERFACEVERSION_VENGINESERVER, nullptr))
                       : nullptr;
    if (engine) engine->ClientPrintf(client, text);
}

void SmmApi::EnableVSPListener() { plugins_.EnableVspListening(); }

// Counts down from kMaxGameDllVersion, so the highest version offered wins. 0 means there is no
// game factory or it knows none of the names.
int SmmApi::GetGameDLLVersion() {
    CreateInterfaceFn game = services_.RawServerFactory();
    if (!game) return 0;
    for (int version = kMaxGameDllVersion; version > 0; --version) {
        char name[32];
        std::snprintf(name, sizeof name, "ServerGameDLL%03d", version);
        if (game(name, nullptr)) return version;
    }
    return 0;
}

const std::vector<SmmApi::UserMessage> &SmmApi::UserMessages() {
    if (messagesRead_) return messages_;
    CreateInterfaceFn game = services_.RawServerFactory();
    auto *dll = game ? static_cast<IServerGameDLL *>(game(INTERFACEVERSION_SERVERGAMEDLL, nullptr)) : nullptr;
    if (!dll) return messages_;  // asked again once the game is there
    // Set only once the game has answered, so an early call returns an empty list without fixing
    // it as the result.
    messagesRead_ = true;
    char name[256];
    int size = 0;
    // Starts at 0 and stops at the first index the game refuses, so a position in messages_ is
    // also the game's message index. FindUserMessage and GetUserMessage rely on that.
    for (int index = 0; dll->GetUserMessageInfo(index, name, sizeof name, size); ++index) {
        name[sizeof name - 1] = '\0';
        messages_.push_back(UserMessage{name, size});
    }
    return messages_;
}

int SmmApi::GetUserMessageCount() { return static_cast<int>(UserMessages().size()); }

// The comparison is exact, case included, and the first match wins. On a miss *size is left
// untouched.
int SmmApi::FindUserMessage(const char *name, int *size) {
    if (!name) return -1;
    const auto &all = UserMessages();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].name != name) continue;
        if (size) *size = all[i].size;
        return static_cast<int>(i);
    }
    return -1;
}

// The returned text belongs to messages_; the caller must not free it.
const char *SmmApi::GetUserMessage(int index, int *size) {
    const auto &all = UserMessages();
    if (index < 0 || static_cast<size_t>(index) >= all.size()) return nullptr;
    if (size) *size = all[static_cast<size_t>(index)].size;
    return all[static_cast<size_t>(index)].name.c_str();
}

}  // namespace simhost
