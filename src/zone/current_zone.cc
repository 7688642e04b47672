#include "zone/current_zone.h"

#include <optional>
#include <utility>

#include "platform/thread_slot.h"
#include "platform/variable_watch.h"
#include "zone/local_time.h"
#include "zone/shared_zones.h"

namespace datetimelib::zone {
namespace {

// What each thread keeps: a share of its zone, the watch that says whether TZ
// still reads as it did when the zone was chosen, and the last breakdown. The
// zone is null only until the first call has chosen one; the watch is refreshed
// in the same step, so an unchanged watch always comes with a zone.
struct ZoneFront {
  std::shared_ptr<const CompiledZone> zone;
  platform::VariableWatch tz_watch{"TZ"};
  // Users read a value's fields one getter at a time, and each getter after the
  // first finds them here.
  bool memo_filled = false;
  std::int64_t memo_instant = 0;
  civil::BrokenDownTime memo_fields{};
};

// The zone of the environment as it is now, chosen into `front`. Everything
// that may throw comes first; the front is changed only by moves that do not.
__attribute__((noinline)) void Rechoose(ZoneFront& front) {
  platform::VariableWatch watch = front.tz_watch;
  watch.Refresh();
  ZoneSettings settings = ZoneSettings::FromEnvironment();
  settings.tz = watch.value();
  std::shared_ptr<const CompiledZone> zone = front.zone;
  if (zone == nullptr || !(zone->settings() == settings) || !zone->FileUnchanged()) {
    // A thread's first zone may be one a second old; a move between zones
    // sees each file as it is now.
    zone = SharedZone(settings, /*look_at_file_now=*/zone != nullptr);
  }
  front.tz_watch = std::move(watch);
  if (zone != front.zone) {
    front.zone = std::move(zone);
    front.memo_filled = false;
  }
}

// Inlined: it is most of what a getter after another costs, and a call would
// add a tenth to that.
__attribute__((always_inline)) inline ZoneFront& CheckedFront() {
  ZoneFront& front = platform::ThreadSlot<ZoneFront>::Get();
  if (__builtin_expect(!front.tz_watch.Unchanged() || !front.zone->FileUnchanged(), 0)) {
    Rechoose(front);
  }
  return front;
}

}  // namespace

std::shared_ptr<const CompiledZone> CurrentZone() { return CheckedFront().zone; }

PosixRule CurrentRule() { return CheckedFront().zone->timeline().current_rule(); }

std::int32_t CurrentStandardSecondsWest() {
  return StandardSecondsWest(CheckedFront().zone->timeline().current_rule());
}

bool CurrentRuleHasDst() {
  return CheckedFront().zone->timeline().current_rule().dst != PosixRule::Dst::kNone;
}

// Here rather than in local_time.cc: the breakdown is remembered in the front.
// The thread's last breakdown is answered again without being worked out, until
// its zone changes; a getter after another on the same value costs the checks
// above and no more.
const civil::BrokenDownTime& RememberedBreakDownLocal(std::int64_t unix_seconds) {
  ZoneFront& front = CheckedFront();
  if (!front.memo_filled || front.memo_instant != unix_seconds) {
    front.memo_fields = front.zone->timeline().BreakDown(unix_seconds);
    front.memo_instant = unix_seconds;
    front.memo_filled = true;
  }
  return front.memo_fields;
}

civil::BrokenDownTime BreakDownLocal(std::int64_t unix_seconds) {
  return RememberedBreakDownLocal(unix_seconds);
}

std::int64_t ComposeLocal(std::int64_t civil_seconds) {
  return CheckedFront().zone->timeline().Compose(civil_seconds);
}

std::optional<std::int64_t> ComposeLocalExactly(std::int64_t civil_seconds) {
  return CheckedFront().zone->timeline().ComposeExactly(civil_seconds);
}

}  // namespace datetimelib::zone
