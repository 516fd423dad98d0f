// The interfaces the hook-core tests hook. ITarget is the second base of Target, so a pointer
// to it is not the object's own address.
#pragma once

class IOther {
public:
    virtual int Other() = 0;

protected:
    ~IOther() = default;
};

class ITarget {
public:
    virtual int Add(int a, int b) = 0;  // slot 0
    virtual void Note(int v) = 0;       // slot 1
    virtual int Twice(int v) = 0;       // slot 2
    virtual int Thrice(int v) = 0;      // slot 3

protected:
    ~ITarget() = default;
};

// A third base of the test's Target: a reference return and a formatted (variadic) method.
class IExtra {
public:
    virtual int &Cell(int i) = 0;                               // slot 0
    virtual void Print(int level, const char *fmt, ...) = 0;    // slot 1

protected:
    ~IExtra() = default;
};
