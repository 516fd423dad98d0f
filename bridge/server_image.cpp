/*
 * Fills the plug-in's pointers to the game server's internal functions and to its temporary-entity
 * system. On Windows they are found by scanning the loaded image for byte patterns; elsewhere they
 * are looked up by symbol name through the dynamic loader. Either way the steps run in a fixed
 * order and the first failure ends the work with false. Pointers filled before that point stay
 * set, so the return value decides whether they may be used, not a null test on one of them.
 */
#include "bridge/server_image.h"

#include <cstdint>
#include <cstring>

#include "bridge/sigmngr.h"
#include "bridge/vfuncs.h"
#include "game/itempents.h"
#include "plugin/globals.h"
#include "vstdlib/strtools.h"

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

namespace {

// Does nothing when the caller gave no buffer or one of size zero.
void SigsFailed(char *error, size_t maxlen, const char *file, int line) {
    if (error && maxlen) Q_snprintf(error, (int)maxlen, "Could not find all sigs!\n%s:%d\n", file, line);
}
// A macro, so that __FILE__ and __LINE__ name the lookup that failed and not this helper. The
// comma makes the whole expression false, which lets a caller write the message and return failure
// in one statement.
#define FAIL_SIGS() (SigsFailed(error, maxlen, __FILE__, __LINE__), false)


// Copies the address bit for bit, because a cast between object and function pointers is not
// portable C++. The assertion rejects a T of another size, such as most member function pointers.
template <class T>
T AsFunction(void *address) {
    T fn;
    static_assert(sizeof(fn) == sizeof(address), "function pointers are plain addresses");
    std::memcpy(&fn, &address, sizeof(fn));
    return fn;
}

}  // namespace

#if defined(_WIN32)

namespace {
// The length is stored because a pattern may contain zero bytes, where strlen would stop. The byte
// 0x2A in a pattern matches anything, so a literal 0x2A cannot be asked for.
struct Pattern {
    const char *bytes;
    size_t length;
};
const Pattern kTempEnts = {"\x83\xEC\x20\x56\x8D\x4C\x24\x04\xE8\x2A\x2A\x2A\xFF\x8B\x74\x24", 16};
const Pattern kUtilRemove = {"\x8B\x44\x24\x04\x85\xC0\x74\x2A\x05\x2A\x2A\x00\x00\x89\x44\x24\x04\xE9\x2A\xFF\xFF\xFF",
                             22};
const Pattern kCreateEntityByName = {"\x56\x8B\x74\x24\x0C\x83\xFE\xFF\x57\x8B\x7C\x24\x0C\x74\x25\x8B", 16};
const Pattern kKeyValueHl2mp = {"\x83\xEC\x14\x53\x8B\x5C\x24\x1C\x55\x56\x57\x6A\x23\x53\x8B\xE9", 16};
const Pattern kPhysicsHl2mp = {"\x56\x57\x8B\xF1\xE8\xC7\xFF\xFF\xFF\x84\xC0\x75\x07\x5F\x33\xC0", 16};
const Pattern kPhysics = {"\x56\x8B\xF1\x83\xBE\x2A\x01\x00\x00\x00\x74\x3D\xF6\x86\x2A\x00", 16};
const Pattern kKeyValue = {"\x83\xEC\x0C\x55\x8B\x6C\x24\x14\x57\x6A\x23\x55\x8B\xF9\xE8\x2A", 16};
// Distance from the start of the kTempEnts match to the four-byte address embedded in the code. It
// lies past the 16 bytes the pattern checks, so finding the pattern does not prove that these
// bytes are inside the image.
const size_t kTeAddressAt = 41;

// Prints the result even when it is null, so the console shows which search was the last one
// tried.
void *Search(void *inImage, const Pattern &p) {
    void *found = g_SigMngr.ResolveSig(inImage, p.bytes, p.length);
    g_SMAPI->ConPrintf("[VRAX] %p\n", found);
    return found;
}
}  // namespace

bool UTIL_ResolveServerImage(const char *gameDir, void *serverFactory, char *error, size_t maxlen) {
    void *teCode = Search(serverFactory, kTempEnts);
    if (!teCode) return FAIL_SIGS();

    // The address read from the code must point into the image before it is dereferenced.
    signature_t image;
    std::memset(&image, 0, sizeof(image));
    image.pMemInBase = serverFactory;
    if (!g_SigMngr.ResolveAddress(&image)) return FAIL_SIGS();
    uintptr_t base = (uintptr_t)image.pAllocBase;
    uintptr_t end = base + image.iMemSize;
    // The read covers bytes 41 to 44 after the match, so at least 45 bytes must remain before the
    // end of the image.
    if ((uintptr_t)teCode + kTeAddressAt + sizeof(uint32_t) > end) return FAIL_SIGS();
    uint32_t teAddress;
    std::memcpy(&teAddress, (const unsigned char *)teCode + kTeAddressAt, sizeof(teAddress));
    if (teAddress < base || (uintptr_t)teAddress + sizeof(void *) > end) return FAIL_SIGS();
    // The address is that of a variable holding the pointer, hence the extra load. The variable
    // can still be null if the server has not set it, which counts as a failure too.
    m_TempEnts = *(ITempEntsSystem **)(uintptr_t)teAddress;
    if (!m_TempEnts) return FAIL_SIGS();

    void *found = Search(serverFactory, kUtilRemove);
    if (!found) return FAIL_SIGS();
    g_UtilRemoveFunc = AsFunction<UtilRemoveFn>(found);

    found = Search(serverFactory, kCreateEntityByName);
    if (!found) return FAIL_SIGS();
    g_CreateEntityByName = AsFunction<CreateEntityByNameFn>(found);

    // The two functions have different machine code in the two kinds of game, so g_Mod must be set
    // before this call.
    if (g_Mod == MOD_HL2MP) {
        v_KeyValues = Search(serverFactory, kKeyValueHl2mp);
        if (!v_KeyValues) return FAIL_SIGS();
        g_VPhysicsInitNormal = Search(serverFactory, kPhysicsHl2mp);
        if (!g_VPhysicsInitNormal) return FAIL_SIGS();
    } else {
        g_VPhysicsInitNormal = Search(serverFactory, kPhysics);
        if (!g_VPhysicsInitNormal) return FAIL_SIGS();
        v_KeyValues = Search(serverFactory, kKeyValue);
        if (!v_KeyValues) return FAIL_SIGS();
    }
    return true;
}

#else

namespace {
void SetError(char *error, size_t maxlen, const char *text) {
    if (error && maxlen) Q_strncpy(error, text, (int)maxlen);
}

// dlsym compares plain strings, so these must be the mangled names, parameter types included. A
// changed signature in the server means a different name here.
const char kUtilRemoveSym[] = "_Z11UTIL_RemoveP11CBaseEntity";
const char kCreateEntityByNameSym[] = "_Z18CreateEntityByNamePKci";
const char kKeyValueSym[] = "_ZN11CBaseEntity8KeyValueEPKcS1_";
const char kPhysicsSym[] = "_ZN11CBaseEntity18VPhysicsInitNormalE11SolidType_tibP7solid_t";

void *Lookup(void *handle, const char *symbol) {
    void *found = dlsym(handle, symbol);
    g_SMAPI->ConPrintf("[VRAX] %p\n", found);
    return found;
}
}  // namespace

bool UTIL_ResolveServerImage(const char *gameDir, void *serverFactory, char *error, size_t maxlen) {
    char path[512];
    // The path has to lead to the same file the engine loaded; dlopen then returns a handle to
    // that image instead of mapping a second copy with its own variables.
    Q_snprintf(path, sizeof(path), "%s/bin/server_i486.so", gameDir);
    void *handle = dlopen(path, RTLD_NOW);
    if (!handle) {
        const char *why = dlerror();
        g_SMAPI->ConPrintf("[VRAX] Failed to open server image, error [%s]\n", why ? why : "");
        return false;
    }
    g_SMAPI->ConPrintf("[VRAX] Server Dll Start at [%p]\n", handle);

    bool ok = false;
    // Runs once. The loop exists so that each failure can break out to the dlclose below, where an
    // early return would leak the reference.
    do {
        void *found = Lookup(handle, kUtilRemoveSym);
        if (!found) { FAIL_SIGS(); break; }
        g_UtilRemoveFunc = AsFunction<UtilRemoveFn>(found);

        found = Lookup(handle, kCreateEntityByNameSym);
        if (!found) { FAIL_SIGS(); break; }
        g_CreateEntityByName = AsFunction<CreateEntityByNameFn>(found);

        if (g_Mod == MOD_HL2MP) {
            v_KeyValues = Lookup(handle, kKeyValueSym);
            if (!v_KeyValues) { FAIL_SIGS(); break; }
            g_VPhysicsInitNormal = Lookup(handle, kPhysicsSym);
            if (!g_VPhysicsInitNormal) { FAIL_SIGS(); break; }
        } else {
            g_VPhysicsInitNormal = Lookup(handle, kPhysicsSym);
            if (!g_VPhysicsInitNormal) { FAIL_SIGS(); break; }
            v_KeyValues = Lookup(handle, kKeyValueSym);
            if (!v_KeyValues) { FAIL_SIGS(); break; }
        }

        // "te" is a variable, so dlsym answers its address and the pointer must be read out of it.
        // A missing symbol and a null value get separate messages.
        void *teVariable = dlsym(handle, "te");
        if (!teVariable) {
            SetError(error, maxlen, "Contact the author, ITempEnts failed to initialize.");
            break;
        }
        m_TempEnts = *(ITempEntsSystem **)teVariable;
        if (!m_TempEnts) {
            SetError(error, maxlen, "Could not find interface ITempEntsSystem.");
            break;
        }
        ok = true;
    } while (false);

    // The engine keeps the image loaded; this only drops our reference.
    dlclose(handle);
    // The pointers stored above stay valid after dlclose as long as the engine holds its own
    // reference to the image.
    return ok;
}

#endif
