#pragma once

#include "engine/text/DateTime.h"

// A time stamp is whole milliseconds since 1970-01-01 00:00 UTC.
namespace Velmora::DateTimeUtils {

inline DateTime UnixTimeStampToDateTimeUTC(double stamp)
{
    return DateTime().AddMilliseconds(stamp);
}

inline DateTime UnixTimeStampToDateTime(double stamp)
{
    return UnixTimeStampToDateTimeUTC(stamp).ToLocalTime();
}

// The date's clock reading is taken as UTC, whatever its kind.
inline int64_t DateTimeToUnixTimeStamp(const DateTime& date)
{
    return date.milliseconds();
}

} // namespace Velmora::DateTimeUtils
