/*
 * Turns a hooked instance and a virtual table index into a readable name. NameOfHookedSlot first
 * settles what the instance is by comparing addresses with the game's interfaces, the console
 * registry and the players' entities, then compares the index with the slots of known methods.
 * SlotOf reads those slots from member pointers, so they follow the interface headers. Whatever
 * gets no name ends as "slot N".
 */
#include "hook_names.h"

#include <cstdint>
#include <cstring>

#include "game/itempents.h"
#include "public/eiface.h"
#include "shared/sim_interfaces.h"
#include "sim_server.h"
#include "tier1/convar.h"

namespace simhost {

namespace {

// Both compilers here encode a virtual member function pointer as 1 + its table entry's
// byte offset.
template <class M>
int SlotOf(M member) {
    // ptr carries the slot; adj, the adjustment of the object pointer, is copied only so that the
    // sizes match.
    struct Raw {
        std::intptr_t ptr, adj;
    } raw;
    static_assert(sizeof(M) == sizeof(Raw), "an Itanium member pointer");
    std::memcpy(&raw, &member, sizeof raw);
    // With 8-byte pointers the third table entry has ptr 17, and (17 - 1) / 8 gives 2. An even ptr
    // is the address of a non-virtual function and yields -1.
    return (raw.ptr & 1) ? static_cast<int>((raw.ptr - 1) / static_cast<std::intptr_t>(sizeof(void *))) : -1;
}

// The printed name and the compared member come from the same two arguments, so they cannot drift
// apart.
#define SIM_SLOT_NAME(Class, Method) \
    if (index == SlotOf(&Class::Method)) return #Class "::" #Method

const char *GameDllSlot(int index) {
    SIM_SLOT_NAME(IServerGameDLL, DLLInit);
    SIM_SLOT_NAME(IServerGameDLL, DLLShutdown);
    SIM_SLOT_NAME(IServerGameDLL, GameInit);
    SIM_SLOT_NAME(IServerGameDLL, LevelInit);
    SIM_SLOT_NAME(IServerGameDLL, ServerActivate);
    SIM_SLOT_NAME(IServerGameDLL, GameFrame);
    SIM_SLOT_NAME(IServerGameDLL, LevelShutdown);
    SIM_SLOT_NAME(IServerGameDLL, GetGameDescription);
    return nullptr;
}

const char *GameClientsSlot(int index) {
    SIM_SLOT_NAME(IServerGameClients, ClientConnect);
    SIM_SLOT_NAME(IServerGameClients, ClientActive);
    SIM_SLOT_NAME(IServerGameClients, ClientDisconnect);
    SIM_SLOT_NAME(IServerGameClients, ClientPutInServer);
    SIM_SLOT_NAME(IServerGameClients, ClientCommand);
    SIM_SLOT_NAME(IServerGameClients, SetCommandClient);
    SIM_SLOT_NAME(IServerGameClients, ClientSettingsChanged);
    return nullptr;
}

#undef SIM_SLOT_NAME

bool IsConsoleEntry(SimServer &server, void *instance) {
    for (ConCommandBase *entry = server.Registry().GetCommands(); entry; entry = entry->GetNext())
        if (entry == instance) return true;
    return false;
}

bool IsPlayerEntity(SimServer &server, void *instance) {
    ISimGame *game = server.SimGame();
    if (!game) return false;
    for (int slot : server.Clients().SlotsInUse())
        if (static_cast<void *>(game->EntityOfEdict(server.EdictOfSlot(slot))) == instance) return true;
    return false;
}

}  // namespace

std::string NameOfHookedSlot(SimServer &server, void *instance, int vtblIndex) {
    const GameInterfaces &game = server.Game();
    const char *name = nullptr;
    // The null test matters while an interface is itself null: a null instance would otherwise
    // compare equal to it.
    if (instance && instance == static_cast<void *>(game.dll)) {
        name = GameDllSlot(vtblIndex);
    } else if (instance && instance == static_cast<void *>(game.clients)) {
        name = GameClientsSlot(vtblIndex);
    } else if (IsConsoleEntry(server, instance)) {
        if (vtblIndex == SlotOf(&ConCommand::Dispatch)) name = "ConCommand::Dispatch";
    } else if (IsPlayerEntity(server, instance)) {
        // SimGame() is not null here, since IsPlayerEntity returns true only when there is a game.
        // A slot the game cannot name drops to the "slot N" fallback.
        const char *op = server.SimGame()->EntitySlotName(vtblIndex);
        if (op) return std::string("CBaseEntity::") + op;
    } else if (vtblIndex == SlotOf(&ITempEntsSystem::DispatchEffect)) {
        name = "ITempEntsSystem::DispatchEffect";
    }
    return name ? std::string(name) : "slot " + std::to_string(vtblIndex);
}

}  // namespace simhost
