/*
 * Lets a function return a value or a failure's text without throwing. Both forms convert
 * implicitly from Failure, and callers test the result before they use the value.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Velmora {

struct Failure {
    std::string reason;
};

// A value, or the reason why there is none: `return Failure{"no such file"};`.
template <class T = void>
class [[nodiscard]] Result {
public:
    // U defaults to T so that a braced value, from which nothing can be deduced, is accepted too.
    template <class U = T>
        requires std::is_convertible_v<U, T>
    Result(U&& value) : m_Value(std::forward<U>(value))
    {
    }
    // The empty m_Value marks the failure, so even an empty reason counts as one.
    Result(Failure failure) : m_Error(std::move(failure.reason)) {}

    explicit operator bool() const { return m_Value.has_value(); }
    const std::string& error() const { return m_Error; }

    // value() checks: reading a failed result throws std::bad_optional_access.
    T& operator*() & { return m_Value.value(); }
    const T& operator*() const& { return m_Value.value(); }
    T&& operator*() && { return std::move(m_Value).value(); }
    T* operator->() { return &m_Value.value(); }
    const T* operator->() const { return &m_Value.value(); }

private:
    std::optional<T> m_Value;
    std::string m_Error;
};

// Success (`return {};`), or the reason for a failure.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    // With no value whose absence could tell, failure needs a flag of its own.
    Result(Failure failure) : m_Failed(true), m_Error(std::move(failure.reason)) {}

    explicit operator bool() const { return !m_Failed; }
    const std::string& error() const { return m_Error; }

private:
    bool m_Failed = false;
    std::string m_Error;
};

} // namespace Velmora
