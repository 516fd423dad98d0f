// The base of the engine's application systems. The same five methods in both generations, so
// the shared class serves this one too.
#pragma once
#include "public/appframework/IAppSystem.h"

namespace ob {
using ::IAppSystem;
using ::InitReturnVal_t;
}  // namespace ob
