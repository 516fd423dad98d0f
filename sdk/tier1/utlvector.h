// A growable array in the engine's style: indices, AddToTail, Remove keeps order.
#pragma once
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

// Slots below m_Size hold live objects and those from there to m_Capacity are raw memory, so
// elements are built with placement new and destroyed by hand. Indices are not checked. Growing
// moves the elements, so references and Base() pointers do not survive an insertion that
// reallocates.
template <class T>
class CUtlVector {
public:
    CUtlVector() : m_pElements(nullptr), m_Size(0), m_Capacity(0) {}
    ~CUtlVector() { Purge(); }
    // A memberwise copy would leave two vectors freeing the same block.
    CUtlVector(const CUtlVector &) = delete;
    CUtlVector &operator=(const CUtlVector &) = delete;

    int Count() const { return m_Size; }
    bool IsValidIndex(int i) const { return i >= 0 && i < m_Size; }
    T &operator[](int i) { return m_pElements[i]; }
    const T &operator[](int i) const { return m_pElements[i]; }
    T &Element(int i) { return m_pElements[i]; }
    const T &Element(int i) const { return m_pElements[i]; }
    T *Base() { return m_pElements; }

    int AddToTail(const T &value) { return InsertBefore(m_Size, value); }
    int AddToHead(const T &value) { return InsertBefore(0, value); }
    int InsertBefore(int index, const T &value) {
        T copy(value);  // value may live inside this vector
        Grow(m_Size + 1);
        // The slot past the end is raw, so it needs a live object before the shift can assign into
        // it. Inserting at 1 in [a, b, c] moves c to slot 3 and b to slot 2, then puts the copy in
        // slot 1.
        new (&m_pElements[m_Size]) T();
        for (int i = m_Size; i > index; --i) m_pElements[i] = std::move(m_pElements[i - 1]);
        m_pElements[index] = std::move(copy);
        ++m_Size;
        return index;
    }
    void Remove(int index) {
        for (int i = index; i < m_Size - 1; ++i) m_pElements[i] = std::move(m_pElements[i + 1]);
        // The shift leaves the last slot surplus, so that object is destroyed whichever index was
        // removed. The index must be valid.
        m_pElements[m_Size - 1].~T();
        --m_Size;
    }
    bool FindAndRemove(const T &value) {
        int i = Find(value);
        if (i < 0) return false;
        Remove(i);
        return true;
    }
    int Find(const T &value) const {
        for (int i = 0; i < m_Size; ++i)
            if (m_pElements[i] == value) return i;
        return -1;
    }
    // Keeps the block for reuse; Purge also frees it.
    void RemoveAll() {
        for (int i = 0; i < m_Size; ++i) m_pElements[i].~T();
        m_Size = 0;
    }
    void Purge() {
        RemoveAll();
        std::free(m_pElements);
        m_pElements = nullptr;
        m_Capacity = 0;
    }

private:
    void Grow(int needed) {
        if (needed <= m_Capacity) return;
        // Doubling gives capacities of 4, 8, 16 and so on, which keeps reallocations rare during
        // repeated appends.
        int cap = m_Capacity ? m_Capacity * 2 : 4;
        while (cap < needed) cap *= 2;
        T *fresh = (T *)std::malloc(sizeof(T) * cap);
        for (int i = 0; i < m_Size; ++i) {
            new (&fresh[i]) T(std::move(m_pElements[i]));
            m_pElements[i].~T();
        }
        std::free(m_pElements);
        m_pElements = fresh;
        m_Capacity = cap;
    }

    T *m_pElements;
    int m_Size;
    int m_Capacity;
};
