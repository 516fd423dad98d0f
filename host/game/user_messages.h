// The user messages the game registers; a message's index is its place in this order.
#pragma once

namespace simhost {

struct UserMessageInfo {
    const char *name;
    int size;  // bytes, or -1 when the length varies
};

int UserMessageCount();
// Null for an index outside the table.
const UserMessageInfo *UserMessageAt(int index);
// Test switch: the message at the index is registered under another name (null: its own).
void RenameUserMessage(int index, const char *name);

}  // namespace simhost
