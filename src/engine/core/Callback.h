#pragma once

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace Velmora {

// Who a callback belongs to and which method it calls. It is how a listener is found again to be removed.
struct CallbackKey {
    ObjectId owner;
    std::array<std::byte, sizeof(bool (Object::*)() const)> method{};

    bool operator==(const CallbackKey&) const = default;
};

// What Bind returns. It becomes any Callback whose arguments the function takes.
template <class Function>
struct Binding {
    CallbackKey key;
    Function function;
};

// Bind(this, &Choice::OnPosted) does nothing once the owner is gone. Further arguments are passed first.
template <std::derived_from<Object> Owner, class Method, class... Leading>
    requires std::is_member_function_pointer_v<Method>
auto Bind(Owner* owner, Method method, Leading... leading)
{
    CallbackKey key{owner->id()};
    std::memcpy(key.method.data(), &method, sizeof method);
    return Binding{key, std::bind_front(method, owner, std::move(leading)...)};
}

// The same for a lambda, which may then capture its owner safely.
template <class Function>
    requires(!std::is_member_function_pointer_v<Function>)
auto Bind(const Object* owner, Function function)
{
    return Binding{CallbackKey{owner->id()}, std::move(function)};
}

template <class Function>
Binding(CallbackKey, Function) -> Binding<Function>;

// A handler takes all of a callback's arguments, or none of them.
template <class Function, class... Args>
concept HandlerOf = std::invocable<Function&, Args...> || std::invocable<Function&>;

// A stored call with no result. Calling an empty one does nothing, and what the handler throws is logged.
// A handler may replace or clear the callback that it was called through.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    // With no owner: for functions and lambdas that capture nothing which can die.
    template <class Function>
        requires(!std::same_as<Function, Callback> && HandlerOf<Function, Args...>)
    Callback(Function function) : Callback(Binding<Function>{{}, std::move(function)})
    {
    }

    template <HandlerOf<Args...> Function>
    Callback(Binding<Function> binding)
        : m_Key(binding.key), m_Handler(std::make_shared<Stored<Function>>(std::move(binding.function)))
    {
    }

    void operator()(Args... args) const
    {
        if (!*this || isOrphan())
            return;
        const std::shared_ptr<Handler> handler = m_Handler;
        Log::Guard([&] { handler->Call(std::forward<Args>(args)...); });
    }

    explicit operator bool() const { return m_Handler != nullptr; }
    bool isOrphan() const { return m_Key.owner != ObjectId() && !m_Key.owner.Resolve(); }

    // True for copies of one callback, and for two bindings of the same owner and method.
    bool operator==(const Callback& other) const
    {
        const bool callsMethod = m_Key.method != CallbackKey().method;
        return m_Handler == other.m_Handler || (callsMethod && m_Key == other.m_Key);
    }

private:
    struct Handler {
        virtual ~Handler() = default;
        virtual void Call(Args... args) = 0;
    };

    template <class Function>
    struct Stored final : Handler {
        explicit Stored(Function stored) : function(std::move(stored)) {}

        void Call([[maybe_unused]] Args... args) override
        {
            if constexpr (std::invocable<Function&, Args...>)
                function(std::forward<Args>(args)...);
            else
                function();
        }

        Function function;
    };

    CallbackKey m_Key;
    std::shared_ptr<Handler> m_Handler;
};

using Action = Callback<>;

} // namespace Velmora
