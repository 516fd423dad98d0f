// Small vector and angle types of the engine's math library.
#pragma once
#include <cmath>

// Supplies the three-float vector and angle values that effect calls and game records share. Both
// types hold just x, y and z with no virtual table, so each occupies 12 bytes and can sit inside
// structures whose layout the game fixes. The free functions at the end wrap the Vector operators
// and write to an output argument.
class Vector {
public:
    float x, y, z;
    Vector() : x(0), y(0), z(0) {}
    Vector(float X, float Y, float Z) : x(X), y(Y), z(Z) {}
    void Init(float X = 0, float Y = 0, float Z = 0) { x = X; y = Y; z = Z; }
    // Indexes from x across adjacent floats, so i must be 0, 1 or 2.
    float &operator[](int i) { return (&x)[i]; }
    float operator[](int i) const { return (&x)[i]; }
    Vector operator+(const Vector &v) const { return Vector(x + v.x, y + v.y, z + v.z); }
    Vector operator-(const Vector &v) const { return Vector(x - v.x, y - v.y, z - v.z); }
    Vector operator*(float f) const { return Vector(x * f, y * f, z * f); }
    Vector operator-() const { return Vector(-x, -y, -z); }
    Vector &operator+=(const Vector &v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector &operator-=(const Vector &v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector &operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
    // Compares exactly, without tolerance; a NaN component makes a vector unequal even to itself.
    bool operator==(const Vector &v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector &v) const { return !(*this == v); }
    float Dot(const Vector &v) const { return x * v.x + y * v.y + z * v.z; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Returns the length from before scaling: (3, 4, 0) becomes (0.6, 0.8, 0) and yields 5. A zero
    // vector skips the division, stays zero and yields 0.
    float NormalizeInPlace() {
        float l = Length();
        if (l > 0) { x /= l; y /= l; z /= l; }
        return l;
    }
};

class QAngle {
public:
    float x, y, z;
    QAngle() : x(0), y(0), z(0) {}
    QAngle(float X, float Y, float Z) : x(X), y(Y), z(Z) {}
    void Init(float X = 0, float Y = 0, float Z = 0) { x = X; y = Y; z = Z; }
    bool operator==(const QAngle &v) const { return x == v.x && y == v.y && z == v.z; }
};

inline float DotProduct(const Vector &a, const Vector &b) { return a.Dot(b); }
inline void VectorCopy(const Vector &src, Vector &dst) { dst = src; }
inline void VectorAdd(const Vector &a, const Vector &b, Vector &out) { out = a + b; }
inline void VectorSubtract(const Vector &a, const Vector &b, Vector &out) { out = a - b; }
inline void VectorScale(const Vector &in, float s, Vector &out) { out = in * s; }
inline float VectorNormalize(Vector &v) { return v.NormalizeInPlace(); }
