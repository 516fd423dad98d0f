/*
 * Implements the interface the hook tests call: each method writes its instance's name and its own
 * to the shared log, so a test can see which originals ran and in what order.
 */
#include "calc.h"

#include <cstring>
#include <utility>

Calc::Calc(std::string name, int peek) : name_(std::move(name)), peek_(peek) {}

int Calc::Add(int a, int b) {
    Log().push_back(name_ + ".Add");
    return a + b;
}

void Calc::Note(const char *text) { Log().push_back(name_ + ".Note " + (text ? text : "")); }

int Calc::Peek() const {
    Log().push_back(name_ + ".Peek");
    return peek_;
}

Sample Calc::Mix(float f, const Vec3 &v, long long big, const char *tag) {
    Log().push_back(name_ + ".Mix");
    Sample s{static_cast<double>(f) + v.x + v.y + v.z, big, {}};
    // At most 7 characters are copied into the 8 bytes, and the zeroed Sample supplies the
    // terminator.
    std::strncpy(s.tag, tag ? tag : "", sizeof s.tag - 1);
    return s;
}

std::vector<std::string> &Log() {
    static std::vector<std::string> log;
    return log;
}

ICalc *Opaque(ICalc *calc) { return calc; }
