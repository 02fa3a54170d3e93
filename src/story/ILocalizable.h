#pragma once

#include <string>

namespace Velmora {

// A command whose text is replaced from the episode's text table.
class ILocalizable {
public:
    virtual std::string GetStandardText() const = 0;
    virtual void SetStandardText(const std::string& text) = 0;
    virtual std::string GetStringId() const = 0;

protected:
    ~ILocalizable() = default;
};

} // namespace Velmora
