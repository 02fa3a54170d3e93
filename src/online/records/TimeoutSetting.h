#pragma once

#include <cstdint>

namespace Velmora {

// How long a request may take; see OnlineManager::GetTimeoutValue.
enum class TimeoutSetting : int16_t { DEFAULT, CHOICE, GAMESERVICES };

} // namespace Velmora
