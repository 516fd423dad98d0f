/*
 * Models what a client would show for the messages it receives. Receive picks a decoder by message
 * name and turns the result into chat lines, a menu or a panel entry. A menu can arrive in several
 * parts, so pending_ and waitingForMore_ carry its text from one message to the next, and the
 * order of arrival matters.
 */
#include "client_screen.h"

namespace simclient {

std::vector<int> MenuView::Keys() const {
    std::vector<int> keys;
    // Bits 0 to 8 are keys 1 to 9 and bit 9 is key 0, so the mask 0x201 gives 1, then 0.
    for (int bit = 0; bit < 10; ++bit)
        if (validSlots & (1 << bit)) keys.push_back(bit == 9 ? 0 : bit + 1);
    return keys;
}

std::string PanelView::Value(const std::string &key) const {
    // The first entry with the key wins; a missing key and an empty value look the same to the
    // caller.
    for (const auto &kv : keys)
        if (kv.first == key) return kv.second;
    return "";
}

void ClientScreen::Receive(const std::string &name, const Bytes &bytes) {
    std::string why;
    if (name == "SayText") {
        SayTextMessage m;
        if (DecodeSayText(bytes, &m, &why)) return OnSayText(m);
    } else if (name == "ShowMenu") {
        ShowMenuMessage m;
        if (DecodeShowMenu(bytes, &m, &why)) return OnShowMenu(m);
    } else if (name == "VGUIMenu") {
        VguiMenuMessage m;
        if (DecodeVguiMenu(bytes, &m, &why)) {
            panels_.push_back({m.panel, m.show, m.keys});
            return;
        }
    } else {
        return;  // the client has other readers for other messages; none is simulated
    }
    // Reached only when decoding failed, since the other paths return above; the screen keeps what
    // it showed.
    problems_.push_back(name + ": " + why);
}

void ClientScreen::OnSayText(const SayTextMessage &m) {
    // The chat shows each line of the text; the final line break ends the last one.
    size_t start = 0;
    // Two lines that each end in a break give two entries, not a third empty one, because start
    // then equals the text size.
    while (start < m.text.size()) {
        size_t end = m.text.find('\n', start);
        if (end == std::string::npos) end = m.text.size();
        chat_.push_back({m.sender, m.text.substr(start, end - start), m.chat});
        start = end + 1;
    }
}

void ClientScreen::OnShowMenu(const ShowMenuMessage &m) {
    chunks_.push_back(m);
    if (!m.hasText) {
        // No valid slot: the menu is hidden.
        menu_ = MenuView();
        // Parts already gathered are dropped, so they cannot end up at the head of a later menu.
        pending_.clear();
        waitingForMore_ = m.moreToCome;
        return;
    }
    if (waitingForMore_)
        pending_ += m.text;
    else
        pending_ = m.text;
    // Applied after each part, so the joined text never exceeds kMaxMenuText however many parts
    // come.
    if (pending_.size() > kMaxMenuText) pending_.resize(kMaxMenuText);
    // The menu opens on the last part only, and that part's slots and display time are the ones
    // kept.
    if (!m.moreToCome) {
        menu_.open = true;
        menu_.text = pending_;
        menu_.validSlots = m.validSlots;
        menu_.displayTime = m.displayTime > 0 ? m.displayTime : -1;
    }
    waitingForMore_ = m.moreToCome;
}

}  // namespace simclient
