#pragma once

namespace Velmora::UnicodeCharacters {

inline constexpr const char* ARROW_FILLED_UP = "▲";
inline constexpr const char* ARROW_FILLED_DOWN = "▼";
inline constexpr const char* ARROW_FILLED_LEFT = "◄";
inline constexpr const char* ARROW_FILLED_RIGHT = "►";
inline constexpr const char* CROSS_MARK = "✗";
inline constexpr const char* FILLED_DIAMOND = "◆";
inline constexpr char32_t FULLWIDTH_SEMICOLON = U'；';

} // namespace Velmora::UnicodeCharacters
