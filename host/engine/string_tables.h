// INetworkStringTableContainer: the precache lists as the named string tables clients get.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "traps/string_table_traps.h"

namespace simhost {

class PrecacheTable;

// The rest of the table traps (StringTableContainerTraps).
class NetworkStringTables final : public StringTableContainerTraps {
public:
    explicit NetworkStringTables(const PrecacheTable &precache);
    ~NetworkStringTables();
    INetworkStringTable *FindTable(const char *tableName) const override;
    int GetNumTables() const override { return (int)tables_.size(); }

private:
    std::vector<std::unique_ptr<StringTableTraps>> tables_;
};

}  // namespace simhost
