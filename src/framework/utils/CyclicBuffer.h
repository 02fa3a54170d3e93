#pragma once

#include <cstdint>
#include <vector>

namespace Velmora {

// Keeps the latest elements added to it; index 0 is the oldest of them.
template <class T>
class CyclicBuffer {
public:
    explicit CyclicBuffer(size_t capacity) : m_Array(capacity) {}

    size_t Capacity() const { return m_Array.size(); }
    size_t Length() const { return std::min<size_t>(m_PermanentCount, Capacity()); }
    // Added since the last Clear, whether still held or not.
    uint64_t PermanentCount() const { return m_PermanentCount; }

    void Clear() { m_PermanentCount = 0; }
    void Add(T element) { m_Array[m_PermanentCount++ % Capacity()] = std::move(element); }
    const T& operator[](size_t index) const { return m_Array[(m_PermanentCount - Length() + index) % Capacity()]; }

private:
    std::vector<T> m_Array;
    uint64_t m_PermanentCount = 0;
};

} // namespace Velmora
