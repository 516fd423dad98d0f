// The engine's interfaces, and the plug-in's objects the engine calls, as the headers under
// sdk/ compile them, against the real engine's slots in sdk/abi/engine_interfaces.tsv.
#include <gtest/gtest.h>

#include "layout_check.h"
#include "public/eiface.h"
#include "public/engine/IEngineSound.h"
#include "public/engine/IEngineTrace.h"
#include "public/engine/IStaticPropMgr.h"
#include "public/engine/ivmodelinfo.h"
#include "public/filesystem.h"
#include "public/icvar.h"
#include "public/igameevents.h"
#include "public/irecipientfilter.h"
#include "public/networkstringtabledefs.h"

namespace {

// The class and method names are stringised from the same tokens that form &C::M, so a renamed
// method stops the build instead of leaving a stale name. The parameter text P has no such tie: it
// is typed by hand and the compiler never compares it with the declaration. PROBE(IVEngineServer,
// Cmd_Argv, "int") gives "IVEngineServer", "Cmd_Argv", "int" and the slot of
// &IVEngineServer::Cmd_Argv. M must not be overloaded, since &C::M would then name several
// functions.
#define PROBE(C, M, P) \
    layout::MethodProbe { #C, #M, P, layout::slot_in<C>(&C::M) }
// For an overloaded name, &C::M has no type until a target picks one, and SIG is that target. It
// must match the wanted overload exactly, return type and trailing const included, as
// IsStaticProp's bool(IHandleEntity *) const does. SIG and the text P are independent: the Size
// probe of FileSystemV12 writes FileSystemV12::FileHandle_t in its text and plain FileHandle_t in
// its signature. A change to one must be carried to the other by hand.
#define PROBE_OVERLOAD(C, M, P, SIG) \
    layout::MethodProbe { #C, #M, P, layout::overload_in<C, SIG>(&C::M) }
// Needed where two overloads share class, name and parameter text. FindVar takes a const char * in
// both its forms, which differ in the const on the method and in the result, ConVar * or const
// ConVar *. Without R the two probes would carry identical text and differ in their slot alone. R
// comes before SIG in the macro's arguments but goes last in the probe.
#define PROBE_RETURNING(C, M, P, R, SIG) \
    layout::MethodProbe { #C, #M, P, layout::overload_in<C, SIG>(&C::M), R }
// MSVC's single deleting-destructor slot, declared as a method in the Windows build.
#define DESTRUCTOR_PROBE(C) \
    layout::MethodProbe { #C, "~" #C, "", layout::slot_in<C>(&C::MsvcDeletingDestructor) }

// Gathers the probes for both directions of call: interfaces the engine implements, such as
// IVEngineServer, and those it calls back on, such as IGameEventListener2 and IRecipientFilter. No
// object is created; each slot comes from a member pointer. An interface with two generations is
// listed once for each, because each has its own table: ICvarV02 beside ICvar, and
// FileSystemV12::IFileSystem beside IFileSystem, whose qualified name keeps their probes apart.
std::vector<layout::MethodProbe> EngineProbes() {
    // A virtual missing from a header lowers the slot of each later method in that table by one,
    // and an extra one raises it, so the probes of last slots near the end of the list also guard
    // the methods in between that have no probe. A class with a second table needs the table's
    // offset as well as the slot: in IFileSystem, Close sits in the table one pointer into the
    // object, while FPrintf is reached through the first. GetTraceType is probed in ITraceFilter
    // and again in CTraceFilter, because an override whose signature drifted would get a new slot
    // instead of the inherited one.
    std::vector<layout::MethodProbe> probes = {
        // IVEngineServer
        PROBE(IVEngineServer, IsDedicatedServer, ""),
        PROBE(IVEngineServer, PrecacheModel, "const char *, bool"),
        PROBE(IVEngineServer, PrecacheDecal, "const char *, bool"),
        PROBE(IVEngineServer, PrecacheGeneric, "const char *, bool"),
        PROBE(IVEngineServer, IsModelPrecached, "const char *"),
        PROBE(IVEngineServer, IsDecalPrecached, "const char *"),
        PROBE(IVEngineServer, GetPlayerUserId, "const edict_t *"),
        PROBE(IVEngineServer, GetPlayerNetworkIDString, "const edict_t *"),
        PROBE(IVEngineServer, GetEntityCount, ""),
        PROBE(IVEngineServer, IndexOfEdict, "const edict_t *"),
        PROBE(IVEngineServer, PEntityOfEntIndex, "int"),
        PROBE(IVEngineServer, CreateEdict, "int"),
        PROBE(IVEngineServer, RemoveEdict, "edict_t *"),
        PROBE(IVEngineServer, ServerCommand, "const char *"),
        PROBE(IVEngineServer, ServerExecute, ""),
        PROBE(IVEngineServer, StaticDecal, "const Vector &, int, int, int, bool"),
        PROBE(IVEngineServer, Message_DetermineMulticastRecipients, "bool, const Vector &, CBitVec<255> &"),
        PROBE(IVEngineServer, UserMessageBegin, "IRecipientFilter *, int"),
        PROBE(IVEngineServer, MessageEnd, ""),
        PROBE(IVEngineServer, ClientPrintf, "edict_t *, const char *"),
        PROBE(IVEngineServer, Cmd_Args, ""),
        PROBE(IVEngineServer, Cmd_Argc, ""),
        PROBE(IVEngineServer, Cmd_Argv, "int"),
        PROBE(IVEngineServer, SetView, "const edict_t *, const edict_t *"),
        PROBE(IVEngineServer, Time, ""),
        PROBE(IVEngineServer, GetGameDir, "char *, int"),
        PROBE(IVEngineServer, LogPrint, "const char *"),
        // ICvarV02
        PROBE(ICvarV02, RegisterConCommandBase, "ConCommandBase *"),
        PROBE(ICvarV02, GetCommandLineValue, "const char *"),
        PROBE_RETURNING(ICvarV02, FindVar, "const char *", "ConVar *", ConVar *(const char *)),
        PROBE_RETURNING(ICvarV02, FindVar, "const char *", "const ConVar *", const ConVar *(const char *) const),
        PROBE(ICvarV02, GetCommands, ""),
        // ICvar
        PROBE(ICvar, Connect, "CreateInterfaceFn"),
        PROBE(ICvar, RegisterConCommandBase, "ConCommandBase *"),
        PROBE(ICvar, GetCommandLineValue, "const char *"),
        PROBE_RETURNING(ICvar, FindVar, "const char *", "ConVar *", ConVar *(const char *)),
        PROBE_RETURNING(ICvar, FindVar, "const char *", "const ConVar *", const ConVar *(const char *) const),
        PROBE(ICvar, GetCommands, ""),
        PROBE(ICvar, UnlinkVariables, "int"),
        // FileSystemV12::IFileSystem
        PROBE(FileSystemV12::IFileSystem, Read, "void *, int, FileSystemV12::FileHandle_t"),
        PROBE(FileSystemV12::IFileSystem, Write, "const void *, int, FileSystemV12::FileHandle_t"),
        PROBE(FileSystemV12::IFileSystem, Open, "const char *, const char *, const char *"),
        PROBE(FileSystemV12::IFileSystem, Close, "FileSystemV12::FileHandle_t"),
        PROBE_OVERLOAD(FileSystemV12::IFileSystem, Size, "FileSystemV12::FileHandle_t", unsigned int(FileHandle_t)),
        PROBE(FileSystemV12::IFileSystem, Flush, "FileSystemV12::FileHandle_t"),
        PROBE(FileSystemV12::IFileSystem, FileExists, "const char *, const char *"),
        PROBE(FileSystemV12::IFileSystem, RemoveFile, "const char *, const char *"),
        PROBE(FileSystemV12::IFileSystem, CreateDirHierarchy, "const char *, const char *"),
        PROBE(FileSystemV12::IFileSystem, FPrintf, "FileSystemV12::FileHandle_t, char *, ..."),
        PROBE(FileSystemV12::IFileSystem, Connect, "CreateInterfaceFn"),
        // IFileSystem
        PROBE(IFileSystem, Read, "void *, int, FileHandle_t"),
        PROBE(IFileSystem, Write, "const void *, int, FileHandle_t"),
        PROBE(IFileSystem, Open, "const char *, const char *, const char *"),
        PROBE(IFileSystem, Close, "FileHandle_t"),
        PROBE_OVERLOAD(IFileSystem, Size, "FileHandle_t", unsigned int(FileHandle_t)),
        PROBE(IFileSystem, Flush, "FileHandle_t"),
        PROBE(IFileSystem, FileExists, "const char *, const char *"),
        PROBE(IFileSystem, RemoveFile, "const char *, const char *"),
        PROBE(IFileSystem, CreateDirHierarchy, "const char *, const char *"),
        PROBE(IFileSystem, FPrintf, "FileHandle_t, const char *, ..."),
        PROBE(IFileSystem, Connect, "CreateInterfaceFn"),
        // IEngineSound
        PROBE(IEngineSound, PrecacheSound, "const char *, bool"),
        PROBE(IEngineSound, IsSoundPrecached, "const char *"),
        // IEngineTrace
        PROBE(IEngineTrace, GetPointContents, "const Vector &, IHandleEntity **"),
        PROBE(IEngineTrace, TraceRay, "const Ray_t &, unsigned int, ITraceFilter *, trace_t *"),
        // ITraceFilter
        PROBE(ITraceFilter, ShouldHitEntity, "IHandleEntity *, int"),
        PROBE(ITraceFilter, GetTraceType, ""),
        // CTraceFilter
        PROBE(CTraceFilter, GetTraceType, ""),
        // IVModelInfo
        PROBE(IVModelInfo, GetModel, "int"),
        PROBE(IVModelInfo, GetModelIndex, "const char *"),
        PROBE(IVModelInfo, GetModelName, "const model_t *"),
        PROBE(IVModelInfo, GetModelType, "const model_t *"),
        // INetworkStringTableContainer
        PROBE(INetworkStringTableContainer, FindTable, "const char *"),
        PROBE(INetworkStringTableContainer, GetNumTables, ""),
        // INetworkStringTable
        PROBE(INetworkStringTable, GetTableName, ""),
        PROBE(INetworkStringTable, GetNumStrings, ""),
        PROBE(INetworkStringTable, GetString, "int"),
        PROBE(INetworkStringTable, FindStringIndex, "const char *"),
        // IStaticPropMgrServer
        PROBE_OVERLOAD(IStaticPropMgrServer, IsStaticProp, "IHandleEntity *", bool(IHandleEntity *) const),
        // IGameEventManager2
        PROBE(IGameEventManager2, LoadEventsFromFile, "const char *"),
        PROBE(IGameEventManager2, Reset, ""),
        PROBE(IGameEventManager2, AddListener, "IGameEventListener2 *, const char *, bool"),
        PROBE(IGameEventManager2, FindListener, "IGameEventListener2 *, const char *"),
        PROBE(IGameEventManager2, RemoveListener, "IGameEventListener2 *"),
        PROBE(IGameEventManager2, CreateEvent, "const char *, bool"),
        PROBE(IGameEventManager2, FireEvent, "IGameEvent *, bool"),
        PROBE(IGameEventManager2, FireEventClientSide, "IGameEvent *"),
        PROBE(IGameEventManager2, DuplicateEvent, "IGameEvent *"),
        PROBE(IGameEventManager2, FreeEvent, "IGameEvent *"),
        // IGameEvent
        PROBE(IGameEvent, GetName, ""),
        PROBE(IGameEvent, IsReliable, ""),
        PROBE(IGameEvent, IsLocal, ""),
        PROBE(IGameEvent, IsEmpty, "const char *"),
        PROBE(IGameEvent, GetBool, "const char *, bool"),
        PROBE(IGameEvent, GetInt, "const char *, int"),
        PROBE(IGameEvent, GetFloat, "const char *, float"),
        PROBE(IGameEvent, GetString, "const char *, const char *"),
        PROBE(IGameEvent, SetBool, "const char *, bool"),
        PROBE(IGameEvent, SetInt, "const char *, int"),
        PROBE(IGameEvent, SetFloat, "const char *, float"),
        PROBE(IGameEvent, SetString, "const char *, const char *"),
        // IGameEventListener2
        PROBE(IGameEventListener2, FireGameEvent, "IGameEvent *"),
        // IRecipientFilter
        PROBE(IRecipientFilter, IsReliable, ""),
        PROBE(IRecipientFilter, IsInitMessage, ""),
        PROBE(IRecipientFilter, GetRecipientCount, ""),
        PROBE(IRecipientFilter, GetRecipientIndex, "int"),
        // The last slot of each table the simulated server implements.
        PROBE(IVEngineServer, StartQueryCvarValue, "edict_t *, const char *"),
        PROBE(ICvar, CallGlobalChangeCallback, "ConVar *, const char *"),
        PROBE(FileSystemV12::IFileSystem, AsyncFileFinishAllWrites, ""),
        PROBE(FileSystemV12::IFileSystem, GetFileTime, "const char *, const char *"),
        PROBE(FileSystemV12::IFileSystem, Shutdown, ""),
        PROBE(IFileSystem, GetPathTime, "const char *, const char *"),
        PROBE(IFileSystem, WriteFile, "const char *, const char *, CUtlBuffer &"),
        PROBE(IFileSystem, Shutdown, ""),
        PROBE(IEngineSound, PrecacheSentenceGroup, "const char *"),
        PROBE(IEngineTrace, GetLeafContainingPoint, "const Vector &"),
        PROBE(IVModelInfo, FindOrLoadModel, "const char *"),
        PROBE(INetworkStringTableContainer, CreateStringTableEx, "const char *, int, int, int, bool"),
        PROBE(INetworkStringTable, SetStringChangedCallback, "void *, pfnStringChanged"),
        PROBE(IStaticPropMgrServer, GetAllStaticPropsInOBB,
              "const Vector &, const Vector &, const Vector &, const Vector &, CUtlVector<ICollideable *> *"),
        PROBE(IGameEventManager2, UnserializeEvent, "bf_read *"),
    };
#if defined(_WIN32)
    // The engine's Windows compiler destroys an object through one slot that takes a flags word,
    // so the headers declare MsvcDeletingDestructor there and the probe takes that method's slot.
    // The name it reports is different: the literals "~" and "IGameEvent" join into "~IGameEvent",
    // with empty parameter text. A class can be added here only if its header declares the
    // placeholder in the Windows build, otherwise the member pointer does not compile.
    std::vector<layout::MethodProbe> destructors = {
        DESTRUCTOR_PROBE(IVModelInfo),
        DESTRUCTOR_PROBE(INetworkStringTableContainer),
        DESTRUCTOR_PROBE(INetworkStringTable),
        DESTRUCTOR_PROBE(IGameEventManager2),
        DESTRUCTOR_PROBE(IGameEvent),
        DESTRUCTOR_PROBE(IGameEventListener2),
        DESTRUCTOR_PROBE(IRecipientFilter),
    };
    // Appended so that a single check sees methods and destructors together, with the earlier
    // probes keeping their order. On Linux the list ends with the methods above.
    probes.insert(probes.end(), destructors.begin(), destructors.end());
#endif
    return probes;
}

// A virtual call is compiled to a table position, and neither the linker nor the loader compares
// names. A header that is one slot off therefore still builds, and the call lands in a
// neighbouring method with the wrong arguments. This test finds that from the compiled headers
// alone, with no engine running.
TEST(EngineInterfaceLayout, EveryMethodTheServerCallsSitsAtTheRealSlot) {
    layout::Table table = layout::Table::Load("engine_interfaces.tsv");
    // The probe list is a temporary that lives until the end of this statement. The faults are
    // strings that own their text, so they stay valid after it is gone.
    std::vector<std::string> faults = layout::CheckMethods(table, EngineProbes());
    // All faults go into one failure message, so a shifted table shows every method it moved in a
    // single run. GoogleTest builds the streamed text only when the expectation fails.
    EXPECT_TRUE(faults.empty()) << layout::Describe(faults);
}

}  // namespace
