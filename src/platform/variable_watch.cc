#include "platform/variable_watch.h"

#include "platform/initial_environment.h"

namespace datetimelib::platform {
char* VariableWatch::not_read_[1] = {nullptr};

VariableWatch::VariableWatch(const char* name)
    : VariableWatch(name, GlibcInitialEnvironment()) {}

// TZ can come into the lasting array only in a new one; into another array it
// can also come in place, in the final null's slot, when the array grew where
// it was (glibc's setenv reallocates the array it made).
// A null environment (clearenv) can change only by a new `environ`.
bool VariableWatch::StillUnset(char** current) const {
  if (current == nullptr || current == lasting_) return true;
  return FilledUpTo(current, slot_) && current[slot_] == nullptr;
}

void VariableWatch::Refresh() {
  char** const current = environ;
  std::size_t slot = 0;
  std::optional<std::string> value;
  if (current != nullptr) {
    for (; current[slot] != nullptr; ++slot) {
      if (IsEntry(current[slot])) {
        value = std::string(current[slot] + name_length_ + 1);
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
