// The server console: everything printed is kept as lines (tests read them) and, when asked,
// echoed to standard output as a real dedicated server shows it.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace simhost {

class ConsoleOutput {
public:
    explicit ConsoleOutput(bool echoToStdout = false) : echo_(echoToStdout) {}

    // Text as is: a line is complete at its newline; a partial line waits for the rest.
    void Print(const std::string &text);
    // One whole line; the newline is added.
    void PrintLine(const std::string &line) { Print(line + "\n"); }

    // Every complete line, then the partial one if text without a newline is waiting.
    std::vector<std::string> Lines() const;
    void Clear();
    void SetEcho(bool echo) { echo_ = echo; }
    // Told of every line as it completes (a recording marks where each step of a script begins).
    void SetLineListener(std::function<void(const std::string &)> listener) { listener_ = std::move(listener); }

private:
    bool echo_;
    std::vector<std::string> lines_;
    std::string pending_;
    std::function<void(const std::string &)> listener_;
};

}  // namespace simhost
