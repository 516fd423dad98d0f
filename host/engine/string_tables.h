// INetworkStringTableContainer: the precache lists as the named string tables clients get.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "public/networkstringtabledefs.h"

namespace simhost {

class PrecacheTable;

class NetworkStringTables : public INetworkStringTableContainer {
public:
    explicit NetworkStringTables(const PrecacheTable &precache);
    ~NetworkStringTables() override;
    INetworkStringTable *FindTable(const char *tableName) const override;
    int GetNumTables() const override { return (int)tables_.size(); }

private:
    std::vector<std::unique_ptr<INetworkStringTable>> tables_;
};

}  // namespace simhost
