// One player's game client: the chat lines, the radio menu and the viewport panels the user
// messages sent to him put on his screen, read as the real client reads them. What it cannot
// decode is kept as a problem, never dropped in silence.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "message_decoders.h"

namespace simclient {

struct ChatLine {
    int sender;
    std::string text;  // one line, without its line break
    bool chat;         // the chat flag: shown as chat rather than only in the console
};

struct MenuView {
    bool open = false;
    std::string text;    // the whole menu as drawn
    int validSlots = 0;  // bit k-1 for key k (key 0 is bit 9)
    int displayTime = -1;  // seconds until it closes itself; -1 none
    std::vector<int> Keys() const;
};

struct PanelView {
    std::string name;
    bool show;
    std::vector<std::pair<std::string, std::string>> keys;
    // The value of a key, or "" when the panel data has none.
    std::string Value(const std::string &key) const;
};

// The longest menu text the client keeps (its menu string buffer).
constexpr size_t kMaxMenuText = 512;

class ClientScreen {
public:
    // One user message as it arrives; name is the game's name for its index.
    void Receive(const std::string &name, const Bytes &bytes);

    const std::vector<ChatLine> &Chat() const { return chat_; }
    const MenuView &Menu() const { return menu_; }
    const std::vector<PanelView> &Panels() const { return panels_; }
    const std::vector<std::string> &Problems() const { return problems_; }
    // ShowMenu chunks that arrived, for tests of how a menu was cut.
    const std::vector<ShowMenuMessage> &MenuChunks() const { return chunks_; }

private:
    void OnSayText(const SayTextMessage &m);
    void OnShowMenu(const ShowMenuMessage &m);

    std::vector<ChatLine> chat_;
    MenuView menu_;
    std::string pending_;  // menu text stored while more is to come
    bool waitingForMore_ = false;
    std::vector<ShowMenuMessage> chunks_;
    std::vector<PanelView> panels_;
    std::vector<std::string> problems_;
};

}  // namespace simclient
