/*
 * Cuts console text into commands, then one command into arguments. SplitCommands makes a single
 * pass with two flags, quoted and comment, and leaves the quotes in each piece because
 * CommandArgs::Parse needs them to group words. Parse keeps the original text and the start of
 * each kept argument, so raw tails can be returned as typed.
 */
#include "command_text.h"

namespace simhost {

namespace {

// The cast keeps bytes from 0x80 up, such as UTF-8 text, from turning negative where char is
// signed and counting as space.
bool IsSpace(char c) { return (unsigned char)c <= ' '; }

std::string Trim(const std::string &s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

void Finish(std::vector<CommandPiece> &out, const std::string &raw) {
    std::string text = Trim(raw);
    if (text.empty()) return;
    CommandPiece piece;
    // 510 characters may still run, 511 may not.
    piece.tooLong = (int)text.size() >= kMaxCommandLength - 1;
    piece.text = std::move(text);
    out.push_back(std::move(piece));
}

}  // namespace

std::vector<CommandPiece> SplitCommands(const std::string &text) {
    std::vector<CommandPiece> out;
    std::string current;
    bool quoted = false, comment = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Tested before the comment flag, or a comment would swallow the following lines too.
        if (c == '\n') {
            Finish(out, current);
            current.clear();
            quoted = comment = false;
            continue;
        }
        if (comment) continue;
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            comment = true;
            continue;
        } else if (!quoted && c == ';') {
            Finish(out, current);
            current.clear();
            continue;
        }
        current += c;
    }
    Finish(out, current);
    return out;
}

CommandArgs CommandArgs::Parse(const std::string &command) {
    CommandArgs args;
    args.text_ = command;
    const size_t n = command.size();
    size_t i = 0;
    size_t afterName = std::string::npos;
    while (i < n) {
        while (i < n && IsSpace(command[i])) ++i;
        if (i >= n) break;
        size_t start = i;
        std::string token;
        // Quotes group only at the start of an argument: a"b c" gives a"b and c".
        if (command[i] == '"') {
            ++i;
            while (i < n && command[i] != '"') token += command[i++];
            if (i < n) ++i;  // the closing quote
        } else {
            while (i < n && !IsSpace(command[i])) token += command[i++];
        }
        // Arguments past the 64th are dropped here, but args_ still holds their text.
        if ((int)args.argv_.size() < kMaxArguments) {
            args.argv_.push_back(std::move(token));
            // For say "a b" c the starts are 0, 4 and 10, so ArgsFrom(1) begins at the quote.
            args.starts_.push_back(start);
        }
        if (afterName == std::string::npos) afterName = i;
    }
    if (afterName != std::string::npos) args.args_ = Trim(command.substr(afterName));
    return args;
}

const char *CommandArgs::Argv(int i) const {
    if (i < 0 || i >= (int)argv_.size()) return "";
    return argv_[i].c_str();
}

std::string CommandArgs::ArgsFrom(int i) const {
    if (i < 0 || i >= (int)starts_.size()) return "";
    return Trim(text_.substr(starts_[i]));
}

const std::string &CommandArgs::Name() const {
    static const std::string kEmpty;
    return argv_.empty() ? kEmpty : argv_[0];
}

}  // namespace simhost
