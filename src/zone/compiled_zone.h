// A zone compiled from the process's settings, with what it was compiled from.
//
// Immutable once made, but for the check that its file is still the one on disk,
// so one object serves every thread that has the same settings (see
// shared_zone.h). The check costs a stat of the file at most once a second of the
// coarse clock for the whole process, however many threads use the zone.
#ifndef DATETIMELIB_ZONE_COMPILED_ZONE_H_
#define DATETIMELIB_ZONE_COMPILED_ZONE_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/regular_file.h"
#include "zone/zone_source.h"
#include "zone/zone_timeline.h"

namespace datetimelib::zone {

bool operator==(const ZoneSettings& a, const ZoneSettings& b);

class CompiledZone {
 public:
  // Reads the zone `settings` name and compiles it.
  explicit CompiledZone(const ZoneSettings& settings);
  CompiledZone(const CompiledZone&) = delete;
  CompiledZone& operator=(const CompiledZone&) = delete;
  ~CompiledZone();

  const ZoneTimeline& timeline() const { return timeline_; }
  const ZoneSettings& settings() const { return settings_; }

  // False when nothing could be read and the zone is UTC for want of another:
  // TZ names neither a zone file nor a rule, or /etc/localtime is missing.
  bool loaded() const { return loaded_; }

  // Whether the file the zone came from (or would come from: /etc/localtime,
  // when it was missing) still has the identity it had then. It looks at most
  // once a second; once it has seen a change it answers false for good.
  bool FileUnchanged() const {
    if (watched_path_.empty()) return true;
    if (file_replaced_.load(std::memory_order_relaxed)) return false;
    return checked_second_.load(std::memory_order_relaxed) ==
               platform::CoarseNowSeconds() ||
           CheckFile();
  }

  // The same, looking at the file now whatever the second.
  bool FileUnchangedNow() const {
    if (watched_path_.empty()) return true;
    return !file_replaced_.load(std::memory_order_relaxed) && CheckFile();
  }

  // How many compiled zones the process holds now, for tests of the bounds.
  static std::size_t LiveCount();

 private:
  bool CheckFile() const;

  ZoneSettings settings_;
  bool loaded_ = false;
  std::string watched_path_;  // empty when no file is watched
  std::optional<platform::FileIdentity> watched_identity_;
  ZoneTimeline timeline_;  // after the members its initializer sets
  // Plain loads and stores: two threads that check in the same second both
  // stat the file, which is harmless, and the read path stays free of atomic
  // read-modify-writes.
  mutable std::atomic<std::int64_t> checked_second_{0};
  mutable std::atomic<bool> file_replaced_{false};
};

}  // namespace datetimelib::zone

#endif  // DATETIMELIB_ZONE_COMPILED_ZONE_H_
