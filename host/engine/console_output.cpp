/*
 * Cuts printed text into lines: complete ones are stored and passed to an optional listener, while
 * an unfinished tail waits in pending_ for later calls.
 */
#include "console_output.h"

#include <cstdio>

namespace simhost {

void ConsoleOutput::Print(const std::string &text) {
    if (echo_) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
    for (char c : text) {
        if (c == '\n') {
            lines_.push_back(pending_);
            pending_.clear();
            // Called after the line is stored, so a listener that asks for Lines() already finds
            // it there.
            if (listener_) listener_(lines_.back());
        } else {
            pending_ += c;
        }
    }
}

std::vector<std::string> ConsoleOutput::Lines() const {
    std::vector<std::string> all = lines_;
    if (!pending_.empty()) all.push_back(pending_);
    return all;
}

void ConsoleOutput::Clear() {
    lines_.clear();
    pending_.clear();
}

}  // namespace simhost
