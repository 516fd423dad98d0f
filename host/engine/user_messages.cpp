/*
 * Carries one user message at a time from Begin, which resets the shared buffer and hands out its
 * writer, to End, which checks what was written and records a copy for each recipient in use. The
 * caller writes between the two calls. End relies on the type, size, name and filter that Begin
 * stored; the filter is kept as a pointer, so it must outlive End.
 */
#include "user_messages.h"

#include <cstring>

#include "client_list.h"
#include "console_output.h"
#include "game_interfaces.h"
#include "public/eiface.h"
#include "public/irecipientfilter.h"
#include "sim_clock.h"

namespace simhost {

bf_write *UserMessages::Begin(IRecipientFilter *filter, int type) {
    if (started_) console_.PrintLine("UserMessageBegin: new message started before MessageEnd; the earlier one is dropped");
    started_ = true;
    filter_ = filter;
    type_ = type;
    size_ = -1;
    name_.clear();
    char name[256] = "";
    int size = -1;
    // Stays false without a game DLL or for a negative index, and the game is not asked then.
    known_ = game_.dll && type >= 0 && game_.dll->GetUserMessageInfo(type, name, sizeof(name), size);
    name[sizeof(name) - 1] = 0;
    if (known_) {
        name_ = name;
        size_ = size;
    } else {
        console_.PrintLine("UserMessageBegin: unregistered message index " + std::to_string(type));
    }
    // A writer is handed out even for an unknown index so the caller's writes land
    // somewhere harmless; MessageEnd then sends nothing.
    std::memset(buffer_, 0, sizeof(buffer_));
    writer_.StartWriting(buffer_, sizeof(buffer_));
    return &writer_;
}

void UserMessages::End() {
    if (!started_) {
        console_.PrintLine("MessageEnd called with no message started");
        return;
    }
    // Cleared before the checks, so a refused message is closed as well and the next Begin reports
    // nothing dropped.
    started_ = false;
    if (!known_) return;
    if (writer_.IsOverflowed()) {
        console_.PrintLine("MessageEnd: user message " + name_ + " overflowed " + std::to_string(MAX_USER_MSG_DATA) +
                           " bytes, not sent");
        return;
    }
    int bytes = writer_.GetNumBytesWritten();
    // A negative size_ skips the check. The byte count is rounded up: 9 bits written count as 2
    // bytes.
    if (size_ >= 0 && bytes != size_) {
        console_.PrintLine("MessageEnd: user message " + name_ + " wrote " + std::to_string(bytes) +
                           " bytes, but its size is " + std::to_string(size_) + "; not sent");
        return;
    }
    if (!filter_) return;
    SentUserMessage msg;
    msg.type = type_;
    msg.name = name_;
    msg.bytes.assign(buffer_, buffer_ + bytes);
    msg.bits = writer_.GetNumBitsWritten();
    msg.reliable = filter_->IsReliable();
    msg.tick = clock_.Globals().tickcount;
    int count = filter_->GetRecipientCount();
    for (int i = 0; i < count; ++i) {
        int recipient = filter_->GetRecipientIndex(i);
        if (!clients_.InUse(recipient)) continue;  // nobody there to receive it
        msg.recipient = recipient;
        sent_.push_back(msg);
        // Passes the local copy, so the reference stays valid even if the callback calls Clear.
        if (delivery_) delivery_(msg);
    }
}

std::vector<SentUserMessage> UserMessages::SentTo(int recipient) const {
    std::vector<SentUserMessage> out;
    for (const auto &m : sent_)
        if (m.recipient == recipient) out.push_back(m);
    return out;
}

}  // namespace simhost
