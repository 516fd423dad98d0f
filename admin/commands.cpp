// Client commands seen before the game, and the dispatch hook on the engine's say command.
#include "plugin/crimzor.h"
#include "tier1/convar.h"

SH_DECL_HOOK0_void(ConCommand, Dispatch, SH_NOATTRIB, 0);

namespace {
ConCommand *pSayCmd = nullptr;
ConCommand *pRconCmd = nullptr;

void cmdSay() { RETURN_META(MRES_IGNORED); }
void cmdRcon() { RETURN_META(MRES_IGNORED); }
}  // namespace

void CrimzorPlugin::HookCommands(ConCommand *rconCommand, ConCommand *sayCommand) {
    if (rconCommand) {
        pRconCmd = rconCommand;
        SH_ADD_HOOK_STATICFUNC(ConCommand, Dispatch, pRconCmd, cmdRcon, false);
    }
    if (sayCommand) {
        pSayCmd = sayCommand;
        SH_ADD_HOOK_STATICFUNC(ConCommand, Dispatch, pSayCmd, cmdSay, false);
    }
}

void CrimzorPlugin::UnHookCommands() {
    if (pRconCmd) SH_REMOVE_HOOK_STATICFUNC(ConCommand, Dispatch, pRconCmd, cmdRcon, false);
    if (pSayCmd) SH_REMOVE_HOOK_STATICFUNC(ConCommand, Dispatch, pSayCmd, cmdSay, false);
    pRconCmd = nullptr;
    pSayCmd = nullptr;
}

void CrimzorPlugin::ClientCommand(edict_t *player) { RETURN_META(MRES_IGNORED); }
