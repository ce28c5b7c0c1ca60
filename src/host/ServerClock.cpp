/*
 * Rounds the limit and the signed gap to milliseconds, so either clock may lead.
 */
#include "host/ServerClock.h"

#include <cmath>

namespace vornu::host {

bool ClocksAgree(DateTime server, DateTime local)
{
    constexpr double msPerDay = 86400000.0;
    // 0.125 * 86400000 gives 10800000 ms.
    const long long limit = std::llround(MaxClockDifference * msPerDay);
    const long long difference = std::llround((server - local) * msPerDay);
    return difference <= limit && difference >= -limit;
}

} // namespace vornu::host
