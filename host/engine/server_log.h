// The server log: a list of lines, each also shown on the console the way srcds does it
// ("L 12/18/2026 - 10:00:00: text"), stamped with the simulated clock.
#pragma once
#include <string>
#include <vector>

namespace simhost {

class ConsoleOutput;
class SimClock;

class ServerLog {
public:
    ServerLog(ConsoleOutput &console, const SimClock &clock) : console_(console), clock_(clock) {}

    // One line; trailing newlines are dropped, inner ones split it into several lines.
    void Add(const std::string &text);
    // Every line as logged, with its "L date - time: " stamp.
    const std::vector<std::string> &Lines() const { return lines_; }

private:
    ConsoleOutput &console_;
    const SimClock &clock_;
    std::vector<std::string> lines_;
};

}  // namespace simhost
