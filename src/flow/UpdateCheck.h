#pragma once

#include <string_view>

namespace Velmora {

enum class UpdateKind { None, Optional, Mandatory };

// Versions are two to four numbers: major.minor.build.revision. A store version that is none asks for no update.
UpdateKind FindUpdate(std::string_view applicationVersion, std::string_view storeVersion, bool forceUpdate);

} // namespace Velmora
