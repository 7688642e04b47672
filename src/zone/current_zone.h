// The process's time zone as it stands at this call, compiled.
//
// Every local-time answer and every zone question of the library comes from
// here. A zone is compiled once per process and shared (shared_zones.h); each
// thread keeps a front: a share of the zone it used last, its TZ watch and its
// last breakdown (BreakDownLocal is defined beside it). The read path takes no
// lock and no atomic read-modify-write; a thread takes the registry's lock only
// when it meets a TZ or a zone file it has not met before.
//
// Every call checks that TZ still says what it said (variable_watch.h), so a TZ changed
// with setenv is seen by the next call. A replaced zone file (TZ naming a file,
// or /etc/localtime when TZ is unset) is seen within a second, checked once for
// the process (compiled_zone.h). TZDIR is read when TZ or the environment changes.
// The front lives until the thread has run its thread_local destructors, which
// may therefore call in (as may exit handlers on the main thread).
//
// Out of memory, a call throws std::bad_alloc and leaves the front as it was:
// the next call answers as if the failed one had not been made.
#ifndef DATETIMELIB_ZONE_CURRENT_ZONE_H_
#define DATETIMELIB_ZONE_CURRENT_ZONE_H_

#include <cstdint>
#include <memory>

#include "zone/compiled_zone.h"
#include "zone/posix_rule.h"

namespace datetimelib::zone {

// The zone now, shared: it stays alive for as long as the caller holds it, and
// a caller that asks several questions of one zone holds it across them.
std::shared_ptr<const CompiledZone> CurrentZone();

// The rule in force now and for every later instant (CurrentRule in
// zone_source.h), and two answers from it without copying it.
PosixRule CurrentRule();
std::int32_t CurrentStandardSecondsWest();
bool CurrentRuleHasDst();

}  // namespace datetimelib::zone

#endif  // DATETIMELIB_ZONE_CURRENT_ZONE_H_
