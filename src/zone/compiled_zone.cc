#include "zone/compiled_zone.h"

namespace datetimelib::zone {
namespace {

std::atomic<std::size_t> live_zones{0};

}  // namespace

bool operator==(const ZoneSettings& a, const ZoneSettings& b) {
  return a.tz == b.tz && a.zone_folder == b.zone_folder &&
         a.localtime_path == b.localtime_path;
}

// The timeline is built in the initializer from one load; the watched file is
// the one read (or /etc/localtime, which may appear later, when TZ is unset).
CompiledZone::CompiledZone(const ZoneSettings& settings)
    : settings_(settings), timeline_([&] {
        const LoadedZone zone = LoadZone(settings);
        loaded_ = zone.source != LoadedZone::Source::kUtc ||
                  (settings.tz && (settings.tz->empty() || *settings.tz == ":"));
        if (zone.source == LoadedZone::Source::kFile) {
          watched_path_ = zone.file_path;
          watched_identity_ = zone.file_identity;
        } else if (!settings.tz) {
          watched_path_ = settings.localtime_path;
        }
        return ZoneTimeline::Build(zone, settings.tz);
      }()) {
  checked_second_.store(platform::CoarseNowSeconds(), std::memory_order_relaxed);
  live_zones.fetch_add(1, std::memory_order_relaxed);
}

CompiledZone::~CompiledZone() { live_zones.fetch_sub(1, std::memory_order_relaxed); }

std::size_t CompiledZone::LiveCount() {
  return live_zones.load(std::memory_order_relaxed);
}

bool CompiledZone::CheckFile() const {
  checked_second_.store(platform::CoarseNowSeconds(), std::memory_order_relaxed);
  if (platform::IdentityOf(watched_path_) == watched_identity_) return true;
  file_replaced_.store(true, std::memory_order_relaxed);
  return false;
}

}  // namespace datetimelib::zone
