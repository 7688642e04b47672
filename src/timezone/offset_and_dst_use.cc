// The zone's standard offset from GMT and whether it has daylight saving.
#include "AdDateTime.h"
#include "zone/current_zone.h"
#include "zone/zone_source.h"

namespace zone = datetimelib::zone;

double AdDateTime::GetGMTOffset() {
  // Integer division truncates toward zero: 12 345 s gives 205 and -12 345 s -205.
  const auto minutes = zone::CurrentStandardSecondsWest() / 60;
  return static_cast<double>(minutes);
}

int AdDateTime::UsesDST() { return zone::CurrentRuleHasDst() ? 1 : 0; }
