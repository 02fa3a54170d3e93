#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

namespace Velmora {

// The enabled components of one kind, each of which enters and leaves by itself.
template <class T>
class DrawOrder {
public:
    void Add(T* component) { m_Enabled.push_back(component); }
    void Remove(T* component) { std::erase(m_Enabled, component); }

    // Equal keys keep the order of enabling. By insertion, because std::stable_sort allocates.
    std::span<T* const> SortedBy(auto key)
    {
        m_Sorted.clear();
        for (T* component : m_Enabled)
            m_Sorted.insert(std::ranges::upper_bound(m_Sorted, std::invoke(key, component), {}, key), component);
        return m_Sorted;
    }

    std::span<T* const> enabled() const { return m_Enabled; }

    // Never freed: components are still being disabled while the program's statics go.
    static DrawOrder& Instance()
    {
        static DrawOrder& order = *new DrawOrder;
        return order;
    }

private:
    std::vector<T*> m_Enabled;
    std::vector<T*> m_Sorted;
};

} // namespace Velmora
