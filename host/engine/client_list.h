// Who is on the server: one record per player slot (1..maxClients), with the name, the user
// id (increasing, never reused) and the network id ("STEAM_0:1:2345"; bots "BOT").
#pragma once
#include <string>
#include <vector>

namespace simhost {

struct ClientRecord {
    bool inUse = false;
    int userId = 0;
    std::string name;
    std::string networkId;
    bool fake = false;
};

class ClientList {
public:
    static constexpr int kMaxSlots = 64;

    explicit ClientList(int maxClients);

    int MaxClients() const { return (int)slots_.size(); }
    // 1-based; null outside 1..maxClients.
    ClientRecord *Slot(int slot);
    const ClientRecord *Slot(int slot) const;
    // The record of a slot in use, or null.
    const ClientRecord *InUse(int slot) const;
    int FirstFreeSlot() const;  // 0 when full
    std::vector<int> SlotsInUse() const;

    // Fills the slot's record with a fresh user id.
    ClientRecord &Occupy(int slot, const std::string &name, const std::string &networkId, bool fake);
    void Release(int slot);

private:
    std::vector<ClientRecord> slots_;
    int nextUserId_ = 2;  // srcds hands out 2 to the first client
};

}  // namespace simhost
