// The factories Metamod hands out when a plug-in asks with syn true: each first lets every
// plug-in listener answer (OnEngineQuery, OnGameDLLQuery, ...), then offers Metamod's own names,
// then asks the server's factory. A factory is a plain function, so the thunks reach the
// Metamod that owns them through one process-wide pointer: the newest SmmApi, until it goes.
#pragma once
#include "tier0/platform.h"

namespace simhost {

class SmmApi;

enum class FactoryKind { Engine, GameDll, FileSystem, Physics };

// The thunk for one kind of factory.
CreateInterfaceFn SyntheticFactory(FactoryKind kind);

// The SmmApi the thunks ask; null when none exists.
void SetSyntheticFactoryOwner(SmmApi *api);
SmmApi *SyntheticFactoryOwner();

}  // namespace simhost
