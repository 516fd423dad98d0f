// The base of interfaces handed out by name whose real counterpart has a virtual destructor:
// the same in both generations.
#pragma once
#include "public/interface.h"

namespace ob {
using ::IBaseInterface;
}  // namespace ob
