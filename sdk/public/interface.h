// The base of interfaces handed out by name whose real counterpart has a virtual destructor.
#pragma once
#include "tier0/platform.h"

class IBaseInterface {
    SDK_VIRTUAL_DESTRUCTOR(IBaseInterface)
};
