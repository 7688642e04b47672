// The zone's standard offset from GMT and whether it has daylight saving.
#include "AdDateTime.h"
#include "zone/current_zone.h"
#include "zone/zone_source.h"

namespace platform = datetimelib::platform;

double AdDateTime::GetGMTOffset() {
  // Integer division truncates toward zero: 12 345 s gives 205 and -12 345 s -205.
  const auto minutes = platform::CurrentStandardSecondsWest() / 60;
  return static_cast<double>(minutes);
}

int AdDateTime::UsesDST() { return platform::CurrentRuleHasDst() ? 1 : 0; }
