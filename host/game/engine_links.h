// The engine's interfaces the game took at DLLInit. Null until then (and for any the engine
// does not offer); every user checks.
#pragma once

class IVEngineServer;
class IGameEventManager2;
class ICvarV02;
class ISimObserver;
class CGlobalVars;
class IEngineTrace;

namespace simhost {

struct EngineLinks {
    IVEngineServer *engine = nullptr;
    IGameEventManager2 *gameEvents = nullptr;
    ICvarV02 *cvar = nullptr;
    ISimObserver *observer = nullptr;
    CGlobalVars *globals = nullptr;
    IEngineTrace *trace = nullptr;
};

EngineLinks &Links();

}  // namespace simhost
