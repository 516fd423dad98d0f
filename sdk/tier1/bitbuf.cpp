/*
 * Packs values into a caller-supplied buffer bit by bit and unpacks them again, with no alignment
 * between fields. The typed calls reduce to the bit-level ones, which advance a shared cursor, so
 * reads must follow the same order and widths as the writes. Running out of room sets an overflow
 * flag that stays set until Reset or a new start. Callers can therefore make a run of calls and
 * test the flag once.
 */
#include "tier1/bitbuf.h"
#include <cstring>

bf_write::bf_write() : m_pData(nullptr), m_nDataBytes(0), m_nDataBits(0), m_iCurBit(0), m_bOverflow(false),
      m_bAssertOnOverflow(false), m_pDebugName(nullptr) {}
bf_write::bf_write(void *pData, int nBytes, int nMaxBits) : m_bAssertOnOverflow(false), m_pDebugName(nullptr) { StartWriting(pData, nBytes, 0, nMaxBits); }

void bf_write::StartWriting(void *pData, int nBytes, int iStartBit, int nMaxBits) {
    m_pData = (unsigned char *)pData;
    m_nDataBytes = nBytes;
    // A negative limit means the whole buffer: 4 bytes give 32 bits.
    m_nDataBits = nMaxBits < 0 ? nBytes * 8 : nMaxBits;
    m_iCurBit = iStartBit;
    m_bOverflow = false;
}

void bf_write::Reset() { m_iCurBit = 0; m_bOverflow = false; }

void bf_write::WriteOneBit(int nValue) {
    if (m_iCurBit >= m_nDataBits) { m_bOverflow = true; return; }
    unsigned char mask = (unsigned char)(1u << (m_iCurBit & 7));
    if (nValue) m_pData[m_iCurBit >> 3] |= mask;
    else m_pData[m_iCurBit >> 3] &= (unsigned char)~mask;
    ++m_iCurBit;
}

void bf_write::WriteUBitLong(unsigned int data, int numbits) {
    if (numbits <= 0) return;
    // A value that does not fit is dropped whole. Moving the cursor to the end makes later writes
    // fail too, even shorter ones.
    if (m_bOverflow || GetNumBitsLeft() < numbits) { m_iCurBit = m_nDataBits; m_bOverflow = true; return; }
    // The lowest bit goes first. Writing 5 in 3 bits from bit 6 puts 1 and 0 in the top of byte 0
    // and the last 1 in bit 0 of byte 1.
    for (int i = 0; i < numbits; ++i) WriteOneBit((data >> i) & 1u);
}

void bf_write::WriteSBitLong(int data, int numbits) { WriteUBitLong((unsigned int)data, numbits); }

void bf_write::WriteBits(const void *pIn, int nBits) {
    if (m_bOverflow || GetNumBitsLeft() < nBits) { m_iCurBit = m_nDataBits; m_bOverflow = true; return; }
    const unsigned char *in = (const unsigned char *)pIn;
    for (int i = 0; i < nBits; ++i) WriteOneBit((in[i >> 3] >> (i & 7)) & 1);
}

void bf_write::WriteChar(int val) { WriteSBitLong(val, 8); }
void bf_write::WriteByte(int val) { WriteUBitLong((unsigned int)val & 0xFFu, 8); }
void bf_write::WriteShort(int val) { WriteSBitLong(val, 16); }
void bf_write::WriteWord(int val) { WriteUBitLong((unsigned int)val & 0xFFFFu, 16); }
void bf_write::WriteLong(long val) { WriteSBitLong((int)val, 32); }
void bf_write::WriteFloat(float val) {
    unsigned int bits;
    std::memcpy(&bits, &val, sizeof(bits));
    WriteUBitLong(bits, 32);
}
void bf_write::WriteVec3Coord(const Vector &v) { WriteFloat(v.x); WriteFloat(v.y); WriteFloat(v.z); }

bool bf_write::WriteBytes(const void *pBuf, int nBytes) {
    WriteBits(pBuf, nBytes * 8);
    return !m_bOverflow;
}

bool bf_write::WriteString(const char *pStr) {
    if (pStr) {
        do {
            // The terminator is written before the loop tests it, so "ab" takes 24 bits.
            WriteChar(*pStr);
            if (m_bOverflow) return false;
        } while (*pStr++);
    } else {
        WriteChar(0);
    }
    return !m_bOverflow;
}

bf_read::bf_read() : m_pData(nullptr), m_nDataBytes(0), m_nDataBits(0), m_iCurBit(0), m_bOverflow(false),
      m_bAssertOnOverflow(false), m_pDebugName(nullptr) {}
bf_read::bf_read(const void *pData, int nBytes, int nBits) : m_bAssertOnOverflow(false), m_pDebugName(nullptr) { StartReading(pData, nBytes, 0, nBits); }

void bf_read::StartReading(const void *pData, int nBytes, int iStartBit, int nBits) {
    m_pData = (const unsigned char *)pData;
    m_nDataBytes = nBytes;
    m_nDataBits = nBits < 0 ? nBytes * 8 : nBits;
    m_iCurBit = iStartBit;
    m_bOverflow = false;
}

int bf_read::ReadOneBit() {
    if (m_iCurBit >= m_nDataBits) { m_bOverflow = true; return 0; }
    int v = (m_pData[m_iCurBit >> 3] >> (m_iCurBit & 7)) & 1;
    ++m_iCurBit;
    return v;
}

unsigned int bf_read::ReadUBitLong(int numbits) {
    if (GetNumBitsLeft() < numbits) { m_iCurBit = m_nDataBits; m_bOverflow = true; return 0; }
    unsigned int v = 0;
    for (int i = 0; i < numbits; ++i) v |= (unsigned int)ReadOneBit() << i;
    return v;
}

int bf_read::ReadSBitLong(int numbits) {
    unsigned int v = ReadUBitLong(numbits);
    // Copies the sign bit upwards: 4 bits holding 14 (1110) have bit 3 set, so the result is -2.
    if (numbits < 32 && (v & (1u << (numbits - 1)))) v |= ~0u << numbits;
    return (int)v;
}

int bf_read::ReadChar() { return ReadSBitLong(8); }
int bf_read::ReadByte() { return (int)ReadUBitLong(8); }
int bf_read::ReadShort() { return ReadSBitLong(16); }
int bf_read::ReadWord() { return (int)ReadUBitLong(16); }
long bf_read::ReadLong() { return (long)ReadSBitLong(32); }
float bf_read::ReadFloat() {
    unsigned int bits = ReadUBitLong(32);
    float f;
    std::memcpy(&f, &bits, sizeof(f));
    return f;
}

bool bf_read::ReadBytes(void *pOut, int nBytes) {
    unsigned char *out = (unsigned char *)pOut;
    for (int i = 0; i < nBytes; ++i) out[i] = (unsigned char)ReadByte();
    return !m_bOverflow;
}

bool bf_read::ReadString(char *pStr, int bufLen) {
    if (bufLen <= 0) return false;
    int i = 0;
    bool tooSmall = false;
    for (;;) {
        int c = ReadChar();
        // ReadChar also returns 0 on overflow, so the flag tells a cut-off string from a finished
        // one.
        if (m_bOverflow || c == 0) break;
        // Characters that do not fit are still consumed, leaving the cursor at the next field.
        // With bufLen 4, "hello" stores "hel", uses 48 bits and returns false.
        if (i < bufLen - 1) pStr[i++] = (char)c;
        else tooSmall = true;
    }
    pStr[i] = 0;
    return !m_bOverflow && !tooSmall;
}
