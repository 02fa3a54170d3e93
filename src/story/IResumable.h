#pragma once

namespace Velmora {

// A command that can open a resumed episode by itself, with no stage put back first.
class IResumable {
public:
    virtual void SetResumeFlag() = 0;

protected:
    ~IResumable() = default;
};

} // namespace Velmora
