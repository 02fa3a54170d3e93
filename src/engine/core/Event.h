#pragma once

#include "engine/core/Callback.h"

#include <algorithm>
#include <vector>

namespace Velmora {

// A list of listeners, called in order. Raising it calls those of that moment, whoever hooks or unhooks meanwhile.
// A copy of an event is such a snapshot too.
template <class... Args>
class Event {
public:
    using Listener = Callback<Args...>;

    void operator+=(Listener listener)
    {
        if (!listener)
            return;
        List listeners = LivingListeners();
        listeners.push_back(std::move(listener));
        m_Listeners = std::make_shared<const List>(std::move(listeners));
    }

    // Removes one occurrence, the last added.
    void operator-=(const Listener& listener)
    {
        List listeners = LivingListeners();
        const auto found = std::find(listeners.rbegin(), listeners.rend(), listener);
        if (found == listeners.rend())
            return;
        listeners.erase(std::next(found).base());
        m_Listeners = std::make_shared<const List>(std::move(listeners));
    }

    void Clear() { m_Listeners.reset(); }
    bool hasListeners() const { return m_Listeners && !std::ranges::all_of(*m_Listeners, &Listener::isOrphan); }

    void operator()(Args... args) const
    {
        const std::shared_ptr<const List> snapshot = m_Listeners;
        if (!snapshot)
            return;
        for (const Listener& listener : *snapshot)
            listener(args...);
    }

private:
    using List = std::vector<Listener>;

    List LivingListeners() const
    {
        List listeners = m_Listeners ? *m_Listeners : List();
        std::erase_if(listeners, [](const Listener& listener) { return listener.isOrphan(); });
        return listeners;
    }

    std::shared_ptr<const List> m_Listeners;
};

} // namespace Velmora
