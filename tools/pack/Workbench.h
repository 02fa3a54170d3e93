#pragma once

#include "engine/device/TemporaryFolder.h"

#include <string>
#include <vector>

namespace Velmora {

// A temporary folder in which other programs are run, deleted with this object. Failures throw `PackError`.
class Workbench {
public:
    void Put(const std::string& name, std::string_view bytes) const;
    std::string Take(const std::string& name) const;

    // Runs a program with its arguments, with no shell between, and returns what it printed.
    std::string Run(std::vector<std::string> command) const;

private:
    TemporaryFolder m_Folder;
};

} // namespace Velmora
