#pragma once

#include "engine/core/Record.h"

#include <string>

namespace Velmora {

// A targeting rule of an offer or of an inbox message.
struct CustomCondition {
    std::string condition; // The name of a statistic.
    std::string check;     // "Equal", "NotEqual", "Greater", "GreaterOrEqual", "Lesser" or "LesserOrEqual".
    std::string value;

    RECORD(condition, check, value)
};

} // namespace Velmora
