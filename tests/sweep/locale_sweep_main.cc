// Reads back, in every locale compiled into a folder, what the library writes in
// that locale's own forms (%x %X, %X, %x), in New York time.
//
//   datetimelib_locale_sweep --locales DIR --exceptions docs/text.md
//
// DIR holds the locales as localedef writes them (NAME.utf8/LC_TIME...); the
// table of locales that do not read back in docs/text.md (lines "| `NAME` | why |"
// under "## Locales that do not read back") names the exceptions. Fails when a
// locale outside that table does not read back, or when none is found; prints
// the counts.
#include <locale.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/locale_round_trip.h"
#include "text/strftime_text.h"
#include "zone/local_time.h"

using datetimelib::testing::LocaleForm;

int main(int argc, char** argv) {
  std::string folder, exceptions_page;
  for (int i = 1; i + 1 < argc; i += 2)
    (std::string(argv[i]) == "--locales" ? folder : exceptions_page) = argv[i + 1];
  // Before any locale or zone is opened; the process has one thread.
  setenv("LOCPATH", folder.c_str(), 1);
  setenv("TZ", "America/New_York", 1);
  std::set<std::string> exceptions;
  std::ifstream in(exceptions_page);
  bool in_table = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind('#', 0) == 0) {
      in_table = line == "## Locales that do not read back";
    } else if (in_table && line.rfind("| `", 0) == 0) {
      exceptions.insert(line.substr(3, line.find('`', 3) - 3));
    }
  }
  int passed = 0, excepted = 0, failed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    // "ll_CC.utf8" or "ll_CC.utf8@modifier", a name newlocale takes; localedef
    // writes some files even for a source that is no whole locale.
    std::string name = entry.path().filename();
    const std::size_t codeset = name.find(".utf8");
    const locale_t locale = codeset == std::string::npos
                                ? nullptr
                                : newlocale(LC_ALL_MASK, name.c_str(), nullptr);
    if (locale == nullptr) continue;
    const locale_t previous = uselocale(locale);
    const std::string failure = datetimelib::testing::FirstRoundTripFailure(
        [locale](const AdDateTime& value, LocaleForm form) {
          std::string text;
          const std::int32_t count = value.GetCTime().GetTime();
          datetimelib::text::WritePatternInLocale(
              datetimelib::zone::BreakDownLocal(count), count,
              datetimelib::testing::PatternOf(form), locale, &text);
          return text;
        });
    uselocale(previous);
    freelocale(locale);
    name.erase(codeset, 5);  // by source name: "de_DE@euro"
    const bool listed = exceptions.count(name) != 0;
    if (failure.empty() == listed) {
      std::printf("%s: %s\n", name.c_str(),
                  listed ? "reads back, yet listed as an exception" : failure.c_str());
    }
    ++(failure.empty() ? passed : listed ? excepted : failed);
  }
  const int total = passed + excepted + failed;
  std::printf("locales %d: %d read back, %d exceptions, %d failing\n", total, passed,
              excepted, failed);
  return failed == 0 && total > 0 ? 0 : 1;
}
