#include "command_buffer.h"

#include "command_text.h"
#include "console.h"

namespace simhost {

void CommandBuffer::Append(const std::string &text) {
    // Split now so that each command is its own entry: one that queues more text lets the
    // new text run after the commands already waiting, as the engine's buffer does.
    // An over-long command is queued too: the console reports its drop when its turn comes.
    for (const CommandPiece &piece : SplitCommands(text)) pending_.push_back(piece.text);
}

void CommandBuffer::Execute() {
    for (int ran = 0; !pending_.empty() && ran < kMaxCommandsPerPass; ++ran) {
        std::string next = std::move(pending_.front());
        pending_.pop_front();
        console_.ExecuteText(next);
    }
}

}  // namespace simhost
