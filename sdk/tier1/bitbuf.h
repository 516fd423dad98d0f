// Bit streams for user messages. The writer never runs past its buffer: an over-long
// write marks the stream overflowed and writes nothing more.
#pragma once
#include "tier0/platform.h"
#include "mathlib/vector.h"

// Keeps its position as a single bit count, m_iCurBit, with the capacity held in bits as well as
// bytes. No destructor is declared, so destroying the stream does not free the buffer: the caller
// must keep it alive for as long as the stream is used. Copying a stream copies the pointer, which
// gives two independent positions over the same bytes.
class bf_write {
    friend struct LayoutFieldProbe;
public:
    bf_write();
    bf_write(void *pData, int nBytes, int nMaxBits = -1);
    void StartWriting(void *pData, int nBytes, int iStartBit = 0, int nMaxBits = -1);
    void Reset();

    void WriteOneBit(int nValue);
    void WriteUBitLong(unsigned int data, int numbits);
    void WriteSBitLong(int data, int numbits);
    void WriteBits(const void *pIn, int nBits);
    void WriteChar(int val);
    void WriteByte(int val);
    void WriteShort(int val);
    void WriteWord(int val);
    void WriteLong(long val);
    void WriteFloat(float val);
    void WriteVec3Coord(const Vector &v);
    bool WriteBytes(const void *pBuf, int nBytes);
    bool WriteString(const char *pStr);

    // Rounds up so that a partly filled last byte is counted: 9 bits written give (9 + 7) >> 3 = 2
    // bytes.
    int GetNumBytesWritten() const { return (m_iCurBit + 7) >> 3; }
    int GetNumBitsWritten() const { return m_iCurBit; }
    int GetMaxNumBits() const { return m_nDataBits; }
    int GetNumBitsLeft() const { return m_nDataBits - m_iCurBit; }
    unsigned char *GetData() { return m_pData; }
    bool IsOverflowed() const { return m_bOverflow; }

private:
    unsigned char *m_pData;
    int m_nDataBytes;
    int m_nDataBits;
    int m_iCurBit;
    bool m_bOverflow;
    bool m_bAssertOnOverflow;
    const char *m_pDebugName;
};

// Reads through a const pointer to a buffer it does not free. The numeric reads return a bare
// value with no success result, so check IsOverflowed before acting on what they gave.
class bf_read {
    friend struct LayoutFieldProbe;
public:
    bf_read();
    bf_read(const void *pData, int nBytes, int nBits = -1);
    void StartReading(const void *pData, int nBytes, int iStartBit = 0, int nBits = -1);

    int ReadOneBit();
    unsigned int ReadUBitLong(int numbits);
    int ReadSBitLong(int numbits);
    int ReadChar();
    int ReadByte();
    int ReadShort();
    int ReadWord();
    long ReadLong();
    float ReadFloat();
    bool ReadBytes(void *pOut, int nBytes);
    // Reads up to a terminating zero; false when the buffer was too small or the stream ran out.
    bool ReadString(char *pStr, int bufLen);

    int GetNumBitsLeft() const { return m_nDataBits - m_iCurBit; }
    // Rounds down, unlike the writer's byte count: 15 bits left give 1.
    int GetNumBytesLeft() const { return GetNumBitsLeft() >> 3; }
    bool IsOverflowed() const { return m_bOverflow; }

private:
    const unsigned char *m_pData;
    int m_nDataBytes;
    int m_nDataBits;
    int m_iCurBit;
    bool m_bOverflow;
    bool m_bAssertOnOverflow;
    const char *m_pDebugName;
};
