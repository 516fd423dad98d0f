// A small interface for the tests to hook, implemented in its own translation unit so that every
// call the tests make really goes through the virtual table.
#pragma once
#include <string>
#include <vector>

struct Vec3 {
    float x, y, z;
};

// Returned by value: large enough to come back through a hidden return pointer.
struct Sample {
    double sum;
    long long big;
    char tag[8];
};

class ICalc {
public:
    virtual int Add(int a, int b) = 0;           // slot 0
    virtual void Note(const char *text) = 0;     // slot 1
    virtual int Peek() const = 0;                // slot 2
    virtual Sample Mix(float f, const Vec3 &v, long long big, const char *tag) = 0;  // slot 3

protected:
    ~ICalc() = default;
};

class Calc final : public ICalc {
public:
    explicit Calc(std::string name, int peek = 0);
    int Add(int a, int b) override;
    void Note(const char *text) override;
    int Peek() const override;
    Sample Mix(float f, const Vec3 &v, long long big, const char *tag) override;
    const std::string &Name() const { return name_; }

private:
    std::string name_;
    int peek_;
};

// What ran, in order: the originals write "<name>.<Method>", handlers whatever they like.
std::vector<std::string> &Log();

// Hides the dynamic type from the optimiser, so a call cannot skip the table.
ICalc *Opaque(ICalc *calc);
