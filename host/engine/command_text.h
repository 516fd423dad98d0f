// How console text becomes commands and arguments, as the Source console does it.
//
// Splitting: a command ends at `;` outside double quotes and at every newline (even inside
// quotes: quoting never spans lines). `//` outside quotes starts a comment that runs to the
// end of the line. A double quote toggles quoting and cannot be escaped. A command of
// kMaxCommandLength - 1 characters or more is dropped.
//
// Tokenising: arguments are separated by white space; a double quote at the start of an
// argument groups everything up to the next double quote (or the end) into it. At most
// kMaxArguments arguments are kept.
#pragma once
#include <string>
#include <vector>

namespace simhost {

constexpr int kMaxCommandLength = 512;
constexpr int kMaxArguments = 64;

struct CommandPiece {
    std::string text;      // without its separator and comment, trimmed
    bool tooLong = false;  // kMaxCommandLength - 1 characters or more: never to run
};

std::vector<CommandPiece> SplitCommands(const std::string &text);

// One command's arguments.
class CommandArgs {
public:
    CommandArgs() = default;
    static CommandArgs Parse(const std::string &command);

    int Argc() const { return (int)argv_.size(); }
    // "" past the end, as the engine answers.
    const char *Argv(int i) const;
    // The raw text after the command name, white space around it removed.
    const char *Args() const { return args_.c_str(); }
    // The raw text from argument i on (quotes kept), white space around it removed.
    std::string ArgsFrom(int i) const;
    const std::vector<std::string> &Tokens() const { return argv_; }
    const std::string &Name() const;

private:
    std::string text_;
    std::vector<std::string> argv_;
    std::vector<size_t> starts_;  // where each argument begins in text_
    std::string args_;
};

}  // namespace simhost
