#pragma once

#include "engine/core/Result.h"

#include <vector>

// Other programs, found on the PATH and given their arguments as a list: no shell ever sees them.
namespace Velmora::Process {

// Waits for the program's end and gives its exit code.
Result<int> Run(const std::vector<std::string>& command);

// Leaves the program running.
Result<> Start(const std::vector<std::string>& command);

} // namespace Velmora::Process
