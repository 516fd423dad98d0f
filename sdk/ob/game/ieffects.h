// The game's small effects (IEffects001) and their base, the prediction system: the same table
// and fields in both generations.
#pragma once
#include "game/ieffects.h"
#include "game/iprediction_system.h"

namespace ob {
#define OB_IEFFECTS_INTERFACE_VERSION "IEffects001"
using ::IEffects;
using ::IPredictionSystem;
}  // namespace ob
