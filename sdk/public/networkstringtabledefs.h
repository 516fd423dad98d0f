/*
 * Lets the plug-in reach the engine's string tables through abstract classes the engine
 * implements. The container creates a table or finds it by name or id, and the table then maps
 * strings to integer indexes, each with optional user data. Calls go by virtual table position, so
 * the declaration order in both classes must match the engine's.
 */
#pragma once
#include "tier0/platform.h"

#define INTERFACENAME_NETWORKSTRINGTABLESERVER "VEngineServerStringTable001"

typedef int TABLEID;
#define INVALID_STRING_TABLE -1
// Becomes 65535 when compared with an int, so a test against -1 does not match it.
#define INVALID_STRING_INDEX ((unsigned short)-1)

class INetworkStringTable;
typedef void (*pfnStringChanged)(void *object, INetworkStringTable *stringTable, int stringNumber,
                                 const char *newString, const void *newData);

// One table of strings the server shares with clients (models, decals, ...). A virtual
// destructor first.
class INetworkStringTable {
    SDK_VIRTUAL_DESTRUCTOR(INetworkStringTable)
    virtual const char *GetTableName() const = 0;
    virtual TABLEID GetTableId() const = 0;
    virtual int GetNumStrings() const = 0;
    virtual int GetMaxStrings() const = 0;
    virtual int GetEntryBits() const = 0;
    virtual void SetTick(int tick) = 0;
    virtual bool ChangedSinceTick(int tick) const = 0;
    // length counts the bytes at userdata, not the characters of value; the defaults attach no
    // data.
    virtual int AddString(const char *value, int length = -1, const void *userdata = nullptr) = 0;
    virtual const char *GetString(int stringNumber) = 0;
    virtual void SetStringUserData(int stringNumber, int length, const void *userdata) = 0;
    virtual const void *GetStringUserData(int stringNumber, int *length) = 0;
    virtual int FindStringIndex(const char *string) = 0;
    // object comes back as the callback's first argument, which lets a plain function find its own
    // state.
    virtual void SetStringChangedCallback(void *object, pfnStringChanged changeFunc) = 0;
};

// VEngineServerStringTable001. A virtual destructor first.
class INetworkStringTableContainer {
    SDK_VIRTUAL_DESTRUCTOR(INetworkStringTableContainer)
    virtual INetworkStringTable *CreateStringTable(const char *tableName, int maxentries, int userdatafixedsize = 0,
                                                   int userdatanetworkbits = 0) = 0;
    virtual void RemoveAllTables() = 0;
    virtual INetworkStringTable *FindTable(const char *tableName) const = 0;
    // Takes the id that GetTableId reports, where FindTable takes the name.
    virtual INetworkStringTable *GetTable(TABLEID stringTable) const = 0;
    virtual int GetNumTables() const = 0;
    virtual INetworkStringTable *CreateStringTableEx(const char *tableName, int maxentries,
                                                     int userdatafixedsize = 0, int userdatanetworkbits = 0,
                                                     bool bIsFilenames = false) = 0;
};
