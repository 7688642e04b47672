#include "zone/shared_zones.h"

#include "base/shared_registry.h"
#include "platform/fork_locks.h"

namespace datetimelib::zone {
namespace {

// Made on first use and never destroyed: thread-exit and process-exit handlers
// may still call in after static destructors have run. Its lock is held across
// fork, so that a child can look zones up.
base::SharedRegistry<CompiledZone>& Registry() {
  static auto* const registry = [] {
    auto* const made = new base::SharedRegistry<CompiledZone>(kSharedZonesKept);
    platform::HoldAcrossFork(&made->mutex());
    return made;
  }();
  return *registry;
}

// The first use is made while the library loads, before another thread can
// call in, so that no fork finds the registry half made.
[[maybe_unused]] const bool registry_made_at_load = (Registry(), true);

}  // namespace

std::mutex& SharedZonesLock() { return Registry().mutex(); }

std::shared_ptr<const CompiledZone> SharedZone(const ZoneSettings& settings,
                                               bool look_at_file_now) {
  base::SharedRegistry<CompiledZone>& registry = Registry();
  const auto same_settings = [&](const CompiledZone& zone) {
    return zone.settings() == settings;
  };
  if (std::shared_ptr<const CompiledZone> found = registry.Find(same_settings)) {
    if (look_at_file_now ? found->FileUnchangedNow() : found->FileUnchanged())
      return found;
    registry.Remove([&](const CompiledZone& zone) { return &zone == found.get(); });
  }
  auto made = std::make_shared<const CompiledZone>(settings);
  if (!made->loaded()) return made;
  return registry.Add(std::move(made), same_settings);
}

void ForgetSharedZones() { Registry().Clear(); }

}  // namespace datetimelib::zone
