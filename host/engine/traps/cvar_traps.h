// ICvarV02 and ICvar (VEngineCvar003) with every slot trapping (see interface_trap.h).
#pragma once
#include "interface_trap.h"
#include "public/icvar.h"

namespace simhost {

// A derived class overrides the slots it serves and inherits a trap for the others. The methods
// with a result have no return statement, so SIM_TRAP must not come back: running off their end
// would be undefined behaviour.
class CvarV02Traps : public ICvarV02 {
public:
    void RegisterConCommandBase(ConCommandBase *) override { SIM_TRAP("ICvarV02::RegisterConCommandBase"); }
    const char *GetCommandLineValue(const char *) override { SIM_TRAP("ICvarV02::GetCommandLineValue"); }
    // The const and the plain FindVar are separate slots with the same message, so the text does
    // not tell which was called.
    const ConVar *FindVar(const char *) const override { SIM_TRAP("ICvarV02::FindVar"); }
    ConVar *FindVar(const char *) override { SIM_TRAP("ICvarV02::FindVar"); }
    ConCommandBase *GetCommands() override { SIM_TRAP("ICvarV02::GetCommands"); }
};

// A separate base because ICvar has slots that are not in ICvarV02's list above, such as Connect.
// The "ICvar::" prefix tells the two interfaces apart in a message.
class Cvar003Traps : public ICvar {
public:
    bool Connect(CreateInterfaceFn) override { SIM_TRAP("ICvar::Connect"); }
    void Disconnect() override { SIM_TRAP("ICvar::Disconnect"); }
    void *QueryInterface(const char *) override { SIM_TRAP("ICvar::QueryInterface"); }
    InitReturnVal_t Init() override { SIM_TRAP("ICvar::Init"); }
    void Shutdown() override { SIM_TRAP("ICvar::Shutdown"); }
    void RegisterConCommandBase(ConCommandBase *) override { SIM_TRAP("ICvar::RegisterConCommandBase"); }
    const char *GetCommandLineValue(const char *) override { SIM_TRAP("ICvar::GetCommandLineValue"); }
    const ConVar *FindVar(const char *) const override { SIM_TRAP("ICvar::FindVar"); }
    ConVar *FindVar(const char *) override { SIM_TRAP("ICvar::FindVar"); }
    ConCommandBase *GetCommands() override { SIM_TRAP("ICvar::GetCommands"); }
    void UnlinkVariables(int) override { SIM_TRAP("ICvar::UnlinkVariables"); }
    void InstallGlobalChangeCallback(FnChangeCallback) override { SIM_TRAP("ICvar::InstallGlobalChangeCallback"); }
    void CallGlobalChangeCallback(ConVar *, const char *) override { SIM_TRAP("ICvar::CallGlobalChangeCallback"); }
};

}  // namespace simhost
