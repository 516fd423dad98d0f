// The interface the version-5 core tests hook. ITarget is the second base of the test's
// Target, so a pointer to it is not the object's own address.
#pragma once

struct Info {  // passed by reference: recorded with its own size, passed as a pointer
    int id;
    char tag[20];
};
struct Vec {
    float x, y, z;
};

class ITarget {
public:
    virtual int Add(int a, int b) = 0;                                     // slot 0
    virtual void Note(int v) = 0;                                          // slot 1
    virtual int Twice(int v) = 0;                                          // slot 2
    virtual int Thrice(int v) = 0;                                         // slot 3
    virtual int &Cell(int i) = 0;                                          // slot 4
    virtual void Print(const char *fmt, ...) = 0;                          // slot 5
    virtual void Hit(const Info &info, const Vec &dir, int hitgroup, void *acc) = 0;  // slot 6

protected:
    ~ITarget() = default;
};
