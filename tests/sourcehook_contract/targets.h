// The classes the contract tests hook: plain C++ classes with virtual functions, the way a game
// server's interfaces are.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace contract {

// Passed by reference: its prototype size is sizeof(Info), not a pointer's.
struct Info {
    int id;
    double weight;
    char tag[20];
};

class Target {
public:
    virtual int Value(int x) {
        ++originalCalls;
        return x * 10;
    }
    virtual void Notify(const Info &info, int n) {
        ++originalCalls;
        lastNotified = info.id + n;
    }
    virtual const char *Name() const { return "target"; }
    virtual int &Cell(int i) { return cells[i]; }
    virtual int Other(int x) { return x + 1; }
    virtual int Pick(int x) { return 100 + x; }  // overloaded: two declarations, two slots
    virtual int Pick(const char *s) { return 200 + s[0]; }
    // Formatted methods (slots 7, 8, 9); Say is overloaded.
    virtual int Format(int level, const char *fmt, ...) {
        ++originalCalls;
        Keep(fmt);
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(lastText, sizeof lastText, fmt, ap);
        va_end(ap);
        return level * 100 + static_cast<int>(std::strlen(lastText));
    }
    virtual void Say(const char *fmt, ...) {
        ++originalCalls;
        Keep(fmt);
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(lastText, sizeof lastText, fmt, ap);
        va_end(ap);
    }
    virtual void Say(int to, const char *fmt, ...) {
        ++originalCalls;
        Keep(fmt);
        va_list ap;
        va_start(ap, fmt);
        int n = std::snprintf(lastText, sizeof lastText, "%d:", to);
        std::vsnprintf(lastText + n, sizeof lastText - static_cast<std::size_t>(n), fmt, ap);
        va_end(ap);
    }

    int originalCalls = 0;
    int lastNotified = 0;
    int cells[4] = {1, 2, 3, 4};
    char lastText[64] = "";
    std::string lastFormat;  // the format the original was given

private:
    void Keep(const char *fmt) { lastFormat = fmt; }
};

class Left {
public:
    virtual int LeftValue() { return 1; }
    int left = 0;
};
class Right {
public:
    virtual int Twice(int x) { return 2 * x; }
    int right = 0;
};
// Twice lives in the second base: hooks on it go through a this-pointer offset.
class Multi : public Left, public Right {};

// The pointer as the game would call through it: the compiler may not bind the call statically.
template <class T>
T *Opaque(T *p) {
    asm volatile("" : "+r"(p));
    return p;
}

// What one handler run saw.
struct Call {
    std::string who;
    int arg;
    int status;    // META_RESULT_STATUS when it ran
    int previous;  // META_RESULT_PREVIOUS
    const void *iface;
    int origRet;      // post handlers of value methods: META_RESULT_ORIG_RET
    int overrideRet;  // META_RESULT_OVERRIDE_RET, or -1 when none is set
    std::string text; // formatted methods: the text the handler got
};
std::vector<Call> &CallLog();

}  // namespace contract
