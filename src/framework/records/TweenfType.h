/*
 * Numbers the easing curves: Linear is 0, then come eight families of three, in the order In, Out,
 * InOut. Each family therefore starts three after the one before: QuadraticEaseIn is 1,
 * CubicEaseIn is 4 and BackEaseIn is 22.
 */
#pragma once

#include "engine/core/Enum.h"

#include <cstdint>

namespace Velmora {

// The numbers are stored in authored data.
enum class TweenfType : int32_t {
    Linear,
    QuadraticEaseIn,
    QuadraticEaseOut,
    QuadraticEaseInOut,
    CubicEaseIn,
    CubicEaseOut,
    CubicEaseInOut,
    QuarticEaseIn,
    QuarticEaseOut,
    QuarticEaseInOut,
    QuinticEaseIn,
    QuinticEaseOut,
    QuinticEaseInOut,
    SineEaseIn,
    SineEaseOut,
    SineEaseInOut,
    ExpoEaseIn,
    ExpoEaseOut,
    ExpoEaseInOut,
    CircularEaseIn,
    CircularEaseOut,
    CircularEaseInOut,
    BackEaseIn,
    BackEaseOut,
    // This is number 24. New curves belong after it, since an earlier place would shift numbers
    // already stored.
    BackEaseInOut,
};
ENUM_NAMES(TweenfType, Linear, QuadraticEaseIn, QuadraticEaseOut, QuadraticEaseInOut, CubicEaseIn, CubicEaseOut,
           CubicEaseInOut, QuarticEaseIn, QuarticEaseOut, QuarticEaseInOut, QuinticEaseIn, QuinticEaseOut,
           QuinticEaseInOut, SineEaseIn, SineEaseOut, SineEaseInOut, ExpoEaseIn, ExpoEaseOut, ExpoEaseInOut,
           CircularEaseIn, CircularEaseOut, CircularEaseInOut, BackEaseIn, BackEaseOut, BackEaseInOut)

} // namespace Velmora
