// The string-table container and one string table, with every slot trapping (see
// interface_trap.h).
#pragma once
#include "interface_trap.h"
#include "public/networkstringtabledefs.h"

namespace simhost {

// Two bases that abort on string-table calls a service has not replaced: one for the container
// that creates and finds tables, one for a table itself. They are not linked here: the container
// trap creates no StringTableTraps, so a simulated container has to override the create and find
// slots and supply its own tables. Neither holds state. The printed name carries the interface,
// which tells a container call from a table call.
class StringTableContainerTraps : public INetworkStringTableContainer {
public:
#if defined(_WIN32)
    void *MsvcDeletingDestructor(unsigned int) override {
        SIM_TRAP("INetworkStringTableContainer::~INetworkStringTableContainer");
    }
#endif
    // Reports a different name from CreateStringTableEx and does not forward to it, so a service
    // that supports both has to override both.
    INetworkStringTable *CreateStringTable(const char *, int, int, int) override {
        SIM_TRAP("INetworkStringTableContainer::CreateStringTable");
    }
    void RemoveAllTables() override { SIM_TRAP("INetworkStringTableContainer::RemoveAllTables"); }
    INetworkStringTable *FindTable(const char *) const override {
        SIM_TRAP("INetworkStringTableContainer::FindTable");
    }
    INetworkStringTable *GetTable(TABLEID) const override { SIM_TRAP("INetworkStringTableContainer::GetTable"); }
    int GetNumTables() const override { SIM_TRAP("INetworkStringTableContainer::GetNumTables"); }
    INetworkStringTable *CreateStringTableEx(const char *, int, int, int, bool) override {
        SIM_TRAP("INetworkStringTableContainer::CreateStringTableEx");
    }
};

// The host owns these through this base: its destructor is virtual (on Windows that appends
// entries after the real table's end, which no caller reaches).
class StringTableTraps : public INetworkStringTable {
public:
    virtual ~StringTableTraps() = default;
#if defined(_WIN32)
    // Separate from the destructor above: a delete through this base does not come here, one
    // through the interface's slot does.
    void *MsvcDeletingDestructor(unsigned int) override { SIM_TRAP("INetworkStringTable::~INetworkStringTable"); }
#endif
    const char *GetTableName() const override { SIM_TRAP("INetworkStringTable::GetTableName"); }
    TABLEID GetTableId() const override { SIM_TRAP("INetworkStringTable::GetTableId"); }
    int GetNumStrings() const override { SIM_TRAP("INetworkStringTable::GetNumStrings"); }
    int GetMaxStrings() const override { SIM_TRAP("INetworkStringTable::GetMaxStrings"); }
    int GetEntryBits() const override { SIM_TRAP("INetworkStringTable::GetEntryBits"); }
    void SetTick(int) override { SIM_TRAP("INetworkStringTable::SetTick"); }
    bool ChangedSinceTick(int) const override { SIM_TRAP("INetworkStringTable::ChangedSinceTick"); }
    int AddString(const char *, int, const void *) override { SIM_TRAP("INetworkStringTable::AddString"); }
    const char *GetString(int) override { SIM_TRAP("INetworkStringTable::GetString"); }
    void SetStringUserData(int, int, const void *) override { SIM_TRAP("INetworkStringTable::SetStringUserData"); }
    const void *GetStringUserData(int, int *) override { SIM_TRAP("INetworkStringTable::GetStringUserData"); }
    // No index such as -1 is returned, so a lookup that is not simulated cannot pass for a string
    // that was not found.
    int FindStringIndex(const char *) override { SIM_TRAP("INetworkStringTable::FindStringIndex"); }
    // Traps when the callback is registered, rather than dropping it and leaving the caller
    // waiting for changes that are not reported.
    void SetStringChangedCallback(void *, pfnStringChanged) override {
        SIM_TRAP("INetworkStringTable::SetStringChangedCallback");
    }
};

}  // namespace simhost
