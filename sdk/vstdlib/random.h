// Uniform random numbers from a small portable generator with a fixed default seed.
#pragma once

class CUniformRandomStream {
public:
    CUniformRandomStream();
    void SetSeed(int iSeed);
    float RandomFloat(float flMinVal = 0.0f, float flMaxVal = 1.0f);
    int RandomInt(int iMinVal, int iMaxVal);

private:
    int GenerateRandomNumber();
    enum { NTAB = 32 };
    int m_idum;
    int m_iy;
    int m_iv[NTAB];
};
