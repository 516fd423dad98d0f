// The game clients of every player slot. A slot's client starts blank when a player takes it.
#pragma once
#include <map>
#include <string>

#include "client_screen.h"

namespace simclient {

class ClientScreens {
public:
    void Deliver(int slot, const std::string &name, const Bytes &bytes) { screens_[slot].Receive(name, bytes); }
    void Reset(int slot) { screens_.erase(slot); }
    // The slot's client; a blank one when nothing reached it.
    const ClientScreen &Of(int slot) const;

private:
    std::map<int, ClientScreen> screens_;
};

}  // namespace simclient
