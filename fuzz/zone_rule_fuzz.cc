// TZ set to arbitrary text: rule strings, zone names, paths. The first four
// bytes shift the counts looked at. Properties: the zone questions keep their
// contracts (zone_checks.h); and where the text reads as a rule string, or as
// the name of UTC, as the C library reads it (RuleReading::as_c_library), the
// breakdown is localtime_r's.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "zone/posix_rule.h"
#include "zone_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace zone = datetimelib::zone;
  datetimelib::fuzz::Input input(data, size);
  const std::uint32_t phase = input.Word();
  const std::string text = input.Text();

  datetimelib::fuzz::SetTz(text);
  datetimelib::fuzz::CheckZoneQuestions(phase, text);
  // Not compared: a rule that names daylight time without saying when, which
  // borrows the transitions of "posixrules" and which glibc shifts by what
  // earlier TZ values left behind; a reading that departs from glibc's on
  // purpose; and a text with a "/", which may name a file that blocks, or any
  // zone file at all.
  std::string_view rule_text = text;
  if (!rule_text.empty() && rule_text.front() == ':') rule_text.remove_prefix(1);
  const zone::RuleReading reading = zone::ReadRule(rule_text);
  if (reading.as_c_library && reading.rule.dst != zone::PosixRule::Dst::kWithoutRules &&
      text.find('/') == std::string::npos) {
    datetimelib::fuzz::CheckBreakdownAgainstCLibrary(phase, text);
  }
  return 0;
}
