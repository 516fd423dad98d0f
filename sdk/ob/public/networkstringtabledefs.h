// The engine's string tables (VEngineServerStringTable001): Episode One's slots, but AddString
// takes whether the server adds the string, and the container gained SetAllowClientSideAddString.
#pragma once
#include "ob/tier0/platform.h"

namespace ob {

#define INTERFACENAME_NETWORKSTRINGTABLESERVER "VEngineServerStringTable001"
#define INVALID_STRING_TABLE (-1)
// As an int this is 65535, not -1. A FindStringIndex result has to be compared with this macro,
// since a test for a negative number would not catch it.
#define INVALID_STRING_INDEX ((unsigned short)-1)

typedef int TABLEID;
class INetworkStringTable;
// The object argument is the pointer registered beside the function in SetStringChangedCallback,
// which is how a plain function gets back to its owner's state.
typedef void (*pfnStringChanged)(void *object, INetworkStringTable *stringTable, int stringNumber,
                                 const char *newString, const void *newData);

class INetworkStringTable {
public:
    // A virtual destructor takes two table entries under GCC on Linux and one under MSVC, so
    // AddString is slot 9 on Linux and 8 on Windows.
    SDK_VIRTUAL_DESTRUCTOR(INetworkStringTable)
    virtual const char *GetTableName() const = 0;
    virtual TABLEID GetTableId() const = 0;
    virtual int GetNumStrings() const = 0;
    virtual int GetMaxStrings() const = 0;
    virtual int GetEntryBits() const = 0;
    virtual void SetTick(int) = 0;
    virtual bool ChangedSinceTick(int) const = 0;
    // Since length comes before userdata, a caller passing data must state its size as well.
    virtual int AddString(bool bIsServer, const char *value, int length = -1, const void *userdata = nullptr) = 0;
    virtual const char *GetString(int) = 0;
    virtual void SetStringUserData(int, int, const void *) = 0;
    virtual const void *GetStringUserData(int, int *) = 0;
    virtual int FindStringIndex(const char *) = 0;
    virtual void SetStringChangedCallback(void *, pfnStringChanged) = 0;
};

class INetworkStringTableContainer {
public:
    SDK_VIRTUAL_DESTRUCTOR(INetworkStringTableContainer)
    virtual INetworkStringTable *CreateStringTable(const char *, int, int, int) = 0;
    virtual void RemoveAllTables() = 0;
    virtual INetworkStringTable *FindTable(const char *) const = 0;
    virtual INetworkStringTable *GetTable(TABLEID) const = 0;
    virtual int GetNumTables() const = 0;
    virtual INetworkStringTable *CreateStringTableEx(const char *, int, int, int, bool) = 0;
    // Last in the table: slot 8 on Linux, 7 on Windows.
    virtual void SetAllowClientSideAddString(INetworkStringTable *, bool) = 0;
};

}  // namespace ob
