#pragma once

#include "framework/utils/CyclicBuffer.h"

#include <string>

namespace Velmora {

struct FlowEvent {
    enum class EventType : int16_t { BEGIN, END };

    EventType Type = EventType::BEGIN;
    std::string Name;
};

// The latest beginnings and ends of named steps, for a debug view to list.
class FlowGraph {
public:
    static constexpr size_t BUFFER_CAPACITY = 256;

    static void BeginEvent(std::string name)
    {
        GetInstance().m_Buffer.Add({FlowEvent::EventType::BEGIN, std::move(name)});
    }
    static void EndEvent(std::string name) { GetInstance().m_Buffer.Add({FlowEvent::EventType::END, std::move(name)}); }
    static void ClearBuffer() { GetInstance().m_Buffer.Clear(); }
    static const CyclicBuffer<FlowEvent>& GetBuffer() { return GetInstance().m_Buffer; }

private:
    static FlowGraph& GetInstance()
    {
        static FlowGraph instance;
        return instance;
    }

    CyclicBuffer<FlowEvent> m_Buffer{BUFFER_CAPACITY};
};

} // namespace Velmora
