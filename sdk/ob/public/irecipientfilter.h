// Who receives a message, sound or temporary entity: the same five slots in both generations.
#pragma once
#include "public/irecipientfilter.h"

namespace ob {
using ::IRecipientFilter;
}  // namespace ob
