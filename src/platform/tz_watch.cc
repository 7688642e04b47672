#include "platform/tz_watch.h"

#include "platform/initial_environment.h"

namespace datetimelib::platform {
namespace {

bool IsTzEntry(const char* entry) {
  return entry[0] == 'T' && entry[1] == 'Z' && entry[2] == '=';
}

}  // namespace

char* TzWatch::not_read_[1] = {nullptr};

TzWatch::TzWatch() : lasting_(GlibcInitialEnvironment()) {}

// TZ can come into the lasting array only in a new one; into another array it
// can also come in place, in the final null's slot, when the array grew where
// it was (glibc's setenv reallocates the array it made).
// A null environment (clearenv) can change only by a new `environ`.
bool TzWatch::TzStillUnset(char** current) const {
  if (current == nullptr || current == lasting_) return true;
  return FilledUpTo(current, slot_) && current[slot_] == nullptr;
}

void TzWatch::Refresh() {
  char** const current = environ;
  std::size_t slot = 0;
  std::optional<std::string> value;
  if (current != nullptr) {
    for (; current[slot] != nullptr; ++slot) {
      if (IsTzEntry(current[slot])) {
        value = std::string(current[slot] + 3);
        break;
      }
    }
  }
  // Nothing changes until the value is in hand: out of memory, the watch stays
  // as it was.
  environment_ = current;
  slot_ = slot;
  entry_ = current != nullptr ? current[slot] : nullptr;
  value_ = std::move(value);
}

}  // namespace datetimelib::platform
