// A fixed-size set of bits, as the engine uses for player sets.
#pragma once
#include <cstring>

// Bit n lives in word n >> 5 at position n & 31, so bit 37 is bit 5 of word 1. Set and Clear do
// not check the index; IsBitSet answers false outside the range.
template <int NUM_BITS>
class CBitVec {
    friend struct LayoutFieldProbe;

public:
    CBitVec() { ClearAll(); }
    void ClearAll() { std::memset(m_Ints, 0, sizeof(m_Ints)); }
    // Also sets the spare bits of the last word when NUM_BITS is not a multiple of 32, and
    // GetDWord shows them.
    void SetAll() { std::memset(m_Ints, 0xFF, sizeof(m_Ints)); }
    void Set(int bit) { m_Ints[bit >> 5] |= 1u << (bit & 31); }
    void Clear(int bit) { m_Ints[bit >> 5] &= ~(1u << (bit & 31)); }
    bool IsBitSet(int bit) const { return bit >= 0 && bit < NUM_BITS && (m_Ints[bit >> 5] >> (bit & 31)) & 1u; }
    int GetNumBits() const { return NUM_BITS; }
    unsigned int GetDWord(int i) const { return m_Ints[i]; }
    int GetNumDWords() const { return NUM_INTS; }

private:
    enum { NUM_INTS = (NUM_BITS + 31) / 32 };
    unsigned int m_Ints[NUM_INTS];
};
