// The three user messages read field by field as the game client reads them. A message whose
// bytes do not fit its layout (the stream runs out, a string has no end, bytes are left over)
// is not decoded; the reason says what was wrong.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace simclient {

struct SayTextMessage {
    int sender = 0;
    std::string text;
    bool chat = false;
};

struct ShowMenuMessage {
    int validSlots = 0;
    int displayTime = 0;
    bool moreToCome = false;
    bool hasText = false;  // the text is only sent (and read) when some slot is valid
    std::string text;
};

struct VguiMenuMessage {
    std::string panel;
    bool show = false;
    std::vector<std::pair<std::string, std::string>> keys;
};

using Bytes = std::vector<unsigned char>;

bool DecodeSayText(const Bytes &bytes, SayTextMessage *out, std::string *why);
bool DecodeShowMenu(const Bytes &bytes, ShowMenuMessage *out, std::string *why);
bool DecodeVguiMenu(const Bytes &bytes, VguiMenuMessage *out, std::string *why);

}  // namespace simclient
