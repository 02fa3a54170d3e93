#pragma once

#include <stdexcept>

namespace Velmora::Server {

// Thrown to turn a request down. Its transaction is rolled back and the reason goes to the client.
class Refusal : public std::runtime_error {
public:
    static constexpr int BAD_REQUEST = 400;

    explicit Refusal(const char* reason, int status = BAD_REQUEST) : std::runtime_error(reason), m_Status(status) {}
    explicit Refusal(const std::string& reason) : Refusal(reason.c_str()) {}

    // The HTTP status of the answer.
    int status() const { return m_Status; }

private:
    int m_Status;
};

inline void Require(bool condition, const char* reason)
{
    if (!condition)
        throw Refusal(reason);
}

} // namespace Velmora::Server
