#pragma once

#define INTERFACENAME_NETWORKSTRINGTABLESERVER "VEngineServerStringTable001"

class INetworkStringTable {
public:
    virtual ~INetworkStringTable() {}
    virtual const char *GetTableName() const = 0;
    virtual int GetNumStrings() const = 0;
    virtual const char *GetString(int stringNumber) = 0;
};

class INetworkStringTableContainer {
public:
    virtual ~INetworkStringTableContainer() {}
    virtual INetworkStringTable *FindTable(const char *tableName) const = 0;
    virtual int GetNumTables() const = 0;
};
