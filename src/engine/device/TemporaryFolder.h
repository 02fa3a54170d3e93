#pragma once

#include "engine/device/Files.h"

namespace Velmora {

// A new, empty folder, which goes with all that is in it when this object does.
class TemporaryFolder {
public:
    TemporaryFolder() = default;
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder() { std::ignore = Files::Delete(m_Path); }

    const Path& path() const { return m_Path; }

    // One that the caller deletes. Throws std::system_error.
    static Path Make();

private:
    Path m_Path = Make();
};

} // namespace Velmora
