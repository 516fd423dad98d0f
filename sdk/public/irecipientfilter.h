#pragma once
#include "tier0/platform.h"

// Who receives one message, sound or temporary entity. The engine calls these on filters the
// game or the plug-in built. A virtual destructor first.
class IRecipientFilter {
    SDK_VIRTUAL_DESTRUCTOR(IRecipientFilter)
    virtual bool IsReliable() const = 0;
    virtual bool IsInitMessage() const = 0;
    virtual int GetRecipientCount() const = 0;
    virtual int GetRecipientIndex(int slot) const = 0;
};
