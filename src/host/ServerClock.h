#pragma once
// The check made before the receiving-order list is shown modally: the database server's clock and the
// workstation's must not be more than three hours (0.125 day) apart.
#include "platform/core/DateTime.h"

namespace vornu::host {

// The largest accepted difference, in days.
inline constexpr double MaxClockDifference = 0.125;

// True when the clocks differ by at most 0.125 day; a difference of exactly 0.125 passes.
// Both values are day numbers whose time carries milliseconds at most, so the difference is compared in
// whole milliseconds: otherwise 13:00 against 10:00 of the same day could fail by a rounding of the
// fractions.
bool ClocksAgree(DateTime server, DateTime local);

} // namespace vornu::host
