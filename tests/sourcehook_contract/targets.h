// The classes the contract tests hook: plain C++ classes with virtual functions, the way a game
// server's interfaces are.
#pragma once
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

    int originalCalls = 0;
    int lastNotified = 0;
    int cells[4] = {1, 2, 3, 4};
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
};
std::vector<Call> &CallLog();

}  // namespace contract
