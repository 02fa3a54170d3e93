#pragma once

#include <stdexcept>

namespace Velmora::Server {

// Thrown to turn a request down. Its transaction is rolled back and the reason goes to the client.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline void Require(bool condition, const char* reason)
{
    if (!condition)
        throw Refusal(reason);
}

} // namespace Velmora::Server
