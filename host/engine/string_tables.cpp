/*
 * Shows the precache lists as three string tables, found by name without regard to case. The
 * tables store no copy of their own: they ask the PrecacheTable on each call, so a new level shows
 * at once, and the PrecacheTable has to outlive them.
 */
#include "string_tables.h"

#include <functional>

#include "precache_table.h"
#include "vstdlib/strtools.h"

namespace simhost {

namespace {

class ListTable final : public StringTableTraps {
public:
    using Source = std::function<std::vector<std::string>()>;
    ListTable(const char *name, Source source) : name_(name), source_(std::move(source)) {}
    const char *GetTableName() const override { return name_; }
    int GetNumStrings() const override { return (int)source_().size(); }
    const char *GetString(int n) override {
        // source_ returns a temporary list; keeping it here holds the returned pointer valid until
        // the next GetString on this table.
        snapshot_ = source_();
        return n >= 0 && n < (int)snapshot_.size() ? snapshot_[n].c_str() : nullptr;
    }

private:
    const char *name_;
    Source source_;
    std::vector<std::string> snapshot_;
};

}  // namespace

NetworkStringTables::NetworkStringTables(const PrecacheTable &precache) {
    const PrecacheTable *p = &precache;
    tables_.push_back(std::make_unique<ListTable>("modelprecache", [p] { return p->ModelNames(); }));
    tables_.push_back(std::make_unique<ListTable>("decalprecache", [p] {
        // The empty first entry makes position equal index: the first decal has index 1. The model
        // list already has its own entry 0.
        std::vector<std::string> v{""};
        v.insert(v.end(), p->Decals().begin(), p->Decals().end());
        return v;
    }));
    tables_.push_back(std::make_unique<ListTable>("genericprecache", [p] {
        std::vector<std::string> v{""};
        v.insert(v.end(), p->Generics().begin(), p->Generics().end());
        return v;
    }));
}

NetworkStringTables::~NetworkStringTables() = default;

INetworkStringTable *NetworkStringTables::FindTable(const char *tableName) const {
    if (!tableName) return nullptr;
    for (const auto &t : tables_)
        if (Q_stricmp(t->GetTableName(), tableName) == 0) return t.get();
    return nullptr;
}

}  // namespace simhost
