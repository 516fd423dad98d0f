// The engine's interfaces, as the headers under sdk/ compile them, against the real engine's
// slots in sdk/abi/engine_interfaces.tsv.
#include <gtest/gtest.h>

#include "layout_check.h"
#include "public/eiface.h"

namespace {

#define PROBE(C, M, P) \
    layout::MethodProbe { #C, #M, P, layout::slot_in<C>(&C::M) }
#define PROBE_OVERLOAD(C, M, P, SIG) \
    layout::MethodProbe { #C, #M, P, layout::overload_in<C, SIG>(&C::M) }

std::vector<layout::MethodProbe> EngineProbes() {
    return {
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
    };
}

TEST(EngineInterfaceLayout, EveryMethodTheServerCallsSitsAtTheRealSlot) {
    layout::Table table = layout::Table::Load("engine_interfaces.tsv");
    std::vector<std::string> faults = layout::CheckMethods(table, EngineProbes());
    EXPECT_TRUE(faults.empty()) << layout::Describe(faults);
}

}  // namespace
