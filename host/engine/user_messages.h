// User messages: UserMessageBegin hands out a bit writer over a MAX_USER_MSG_DATA buffer for a
// message index the game knows (IServerGameDLL::GetUserMessageInfo); MessageEnd sends it to
// the filter's recipients, captured per recipient as bytes. A message that overflowed, or
// that does not have the size the game declares for it, is refused.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tier0/platform.h"
#include "tier1/bitbuf.h"

class IRecipientFilter;

namespace simhost {

class ClientList;
class ConsoleOutput;
class SimClock;
struct GameInterfaces;

struct SentUserMessage {
    int recipient;  // entity index of the client
    int type;       // the message index
    std::string name;
    std::vector<unsigned char> bytes;
    int bits;
    bool reliable;
    int tick;
};

class UserMessages {
public:
    UserMessages(const GameInterfaces &game, const ClientList &clients, ConsoleOutput &console, const SimClock &clock)
        : game_(game), clients_(clients), console_(console), clock_(clock) {}

    bf_write *Begin(IRecipientFilter *filter, int type);
    void End();

    // Called for each recipient of a message that was sent, after it is recorded.
    using Delivery = std::function<void(const SentUserMessage &)>;
    void SetDelivery(Delivery delivery) { delivery_ = std::move(delivery); }

    const std::vector<SentUserMessage> &Sent() const { return sent_; }
    std::vector<SentUserMessage> SentTo(int recipient) const;
    void Clear() { sent_.clear(); }

private:
    const GameInterfaces &game_;
    const ClientList &clients_;
    ConsoleOutput &console_;
    const SimClock &clock_;

    bool started_ = false;
    bool known_ = false;
    IRecipientFilter *filter_ = nullptr;
    int type_ = 0;
    int size_ = -1;
    std::string name_;
    unsigned char buffer_[MAX_USER_MSG_DATA];
    bf_write writer_;
    std::vector<SentUserMessage> sent_;
    Delivery delivery_;
};

}  // namespace simhost
