// The process's compiled zones, shared by every thread.
//
// A thread asks here only when it meets settings (TZ, TZDIR) that its own front
// (current_zone.cc) does not hold, or when the file of its zone was replaced;
// this takes a lock, which the read path of every other call does not.
#ifndef DATETIMELIB_ZONE_SHARED_ZONES_H_
#define DATETIMELIB_ZONE_SHARED_ZONES_H_

#include <cstddef>
#include <memory>
#include <mutex>

#include "zone/compiled_zone.h"
#include "zone/zone_source.h"

namespace datetimelib::zone {

// The most recently used zones kept beyond the threads' own.
inline constexpr std::size_t kSharedZonesKept = 8;

// The zone of `settings`: one already compiled whose file is unchanged, else one
// compiled now. A zone that failed to load (CompiledZone::loaded) is handed out
// but not kept, so the next thread to meet those settings reads the files again.
// With `look_at_file_now`, a kept zone's file is looked at whatever the second:
// a thread that moves from one zone to another sees the file as it is then, as
// when each move compiled the zone afresh.
std::shared_ptr<const CompiledZone> SharedZone(const ZoneSettings& settings,
                                               bool look_at_file_now);

// Drops every zone kept here (threads keep theirs), for tests that must start
// from nothing.
void ForgetSharedZones();

// The lock that guards the zones kept here, held across fork; tests hold it to
// stand for a lookup in progress.
std::mutex& SharedZonesLock();

}  // namespace datetimelib::zone

#endif  // DATETIMELIB_ZONE_SHARED_ZONES_H_
