/*
 * Splits a text into lines, stamps them with the simulated time, stores them and prints them.
 */
#include "server_log.h"

#include "console_output.h"
#include "sim_clock.h"

namespace simhost {

void ServerLog::Add(const std::string &text) {
    std::string rest = text;
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.pop_back();
    size_t start = 0;
    // The body runs at least once, so an empty text still logs one stamped line. "a\r\nb\n" gives
    // two, "a" and "b".
    do {
        size_t nl = rest.find('\n', start);
        std::string part = rest.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!part.empty() && part.back() == '\r') part.pop_back();
        std::string line = "L " + clock_.DateTimeText() + ": " + part;
        lines_.push_back(line);
        console_.PrintLine(line);
        start = nl == std::string::npos ? std::string::npos : nl + 1;
    } while (start != std::string::npos);
}

}  // namespace simhost
