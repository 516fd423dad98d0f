/*
 * Turns a seed into a repeatable sequence of integers and maps them to floats or integer ranges.
 * SetSeed only marks the state; the next draw fills the shuffle table. Each draw advances that
 * shared state, so results depend on the order of calls.
 */
#include "vstdlib/random.h"

// Park and Miller's minimal standard generator with a Bays-Durham shuffle.
namespace {
const int IA = 16807, IM = 2147483647, IQ = 127773, IR = 2836;
const int NDIV = 1 + (IM - 1) / 32;
const float AM = 1.0f / IM;
const float RNMX = 1.0f - 1.2e-7f;
}

CUniformRandomStream::CUniformRandomStream() { SetSeed(0); }

void CUniformRandomStream::SetSeed(int iSeed) {
    // Stored as zero or negative to request a refill. Seeds 0, 1 and -1 all start from 1.
    m_idum = iSeed < 0 ? iSeed : -iSeed;
    m_iy = 0;
}

int CUniformRandomStream::GenerateRandomNumber() {
    int j, k;
    if (m_idum <= 0 || !m_iy) {
        m_idum = (-m_idum < 1) ? 1 : -m_idum;
        // Runs 40 steps: the first 8 are discarded and the other 32 fill the table from the top
        // down.
        for (j = NTAB + 7; j >= 0; j--) {
            k = m_idum / IQ;
            m_idum = IA * (m_idum - k * IQ) - IR * k;
            if (m_idum < 0) m_idum += IM;
            if (j < NTAB) m_iv[j] = m_idum;
        }
        m_iy = m_iv[0];
    }
    k = m_idum / IQ;
    // Computes IA * m_idum mod IM without leaving 32 bits, which the direct product would
    // overflow.
    m_idum = IA * (m_idum - k * IQ) - IR * k;
    if (m_idum < 0) m_idum += IM;
    j = m_iy / NDIV;
    if (j >= NTAB || j < 0) j = (j % NTAB + NTAB) % NTAB;
    m_iy = m_iv[j];
    m_iv[j] = m_idum;
    return m_iy;
}

float CUniformRandomStream::RandomFloat(float flLow, float flHigh) {
    float fl = AM * (float)GenerateRandomNumber();
    if (fl > RNMX) fl = RNMX;
    return fl * (flHigh - flLow) + flLow;
}

int CUniformRandomStream::RandomInt(int iLow, int iHigh) {
    unsigned int x = (unsigned int)(iHigh - iLow) + 1u;
    if (x <= 1) return iLow;
    // Rejects the uneven tail so that the modulo favours no result: for x = 6 the limit is
    // 4294967291, leaving 4294967292 values, a multiple of 6.
    unsigned int maxAcceptable = 0xFFFFFFFFu - (0xFFFFFFFFu % x) - 1;
    unsigned int n;
    do {
        n = (unsigned int)GenerateRandomNumber() | ((unsigned int)GenerateRandomNumber() << 16);
    } while (n > maxAcceptable);
    return iLow + (int)(n % x);
}
