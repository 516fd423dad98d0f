/*
 * Keeps a fixed table of client records, sized once at construction, and converts between 1-based
 * slots and 0-based vector indexes. Occupy sets a record's inUse flag and Release clears it with
 * the rest of the record. The searches go by that flag alone.
 */
#include "client_list.h"

namespace simhost {

ClientList::ClientList(int maxClients) {
    if (maxClients < 1) maxClients = 1;
    if (maxClients > kMaxSlots) maxClients = kMaxSlots;
    slots_.resize(maxClients);
}

ClientRecord *ClientList::Slot(int slot) {
    if (slot < 1 || slot > (int)slots_.size()) return nullptr;
    return &slots_[slot - 1];
}

const ClientRecord *ClientList::Slot(int slot) const {
    if (slot < 1 || slot > (int)slots_.size()) return nullptr;
    return &slots_[slot - 1];
}

const ClientRecord *ClientList::InUse(int slot) const {
    const ClientRecord *r = Slot(slot);
    return r && r->inUse ? r : nullptr;
}

int ClientList::FirstFreeSlot() const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i].inUse) return (int)i + 1;
    return 0;
}

std::vector<int> ClientList::SlotsInUse() const {
    std::vector<int> used;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].inUse) used.push_back((int)i + 1);
    return used;
}

// The slot must be in range, since Slot's result is dereferenced untested. The first client gets
// user id 2, the next 3.
ClientRecord &ClientList::Occupy(int slot, const std::string &name, const std::string &networkId, bool fake) {
    ClientRecord &r = *Slot(slot);
    r.inUse = true;
    r.userId = nextUserId_++;
    r.name = name;
    r.networkId = networkId;
    r.fake = fake;
    return r;
}

void ClientList::Release(int slot) {
    if (ClientRecord *r = Slot(slot)) *r = ClientRecord();
}

}  // namespace simhost
