// The base of the engine's later application systems (file system 017, console registry 003).
#pragma once
#include "tier0/platform.h"

enum InitReturnVal_t {
    INIT_FAILED = 0,
    INIT_OK,
    INIT_LAST_VAL,
};

// No destructor: slot 0 is Connect.
class IAppSystem {
public:
    virtual bool Connect(CreateInterfaceFn factory) = 0;
    virtual void Disconnect() = 0;
    virtual void *QueryInterface(const char *pInterfaceName) = 0;
    virtual InitReturnVal_t Init() = 0;
    virtual void Shutdown() = 0;

protected:
    ~IAppSystem() {}
};

// The same five methods as the file system 012 carries them, in its second table.
typedef IAppSystem IAppSystemV0;
