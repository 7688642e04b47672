// adtime: date-times on the command line, through the datetimelib public API.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "datetimelib.h"
#include "escape.h"
#include "loaded_library.h"

namespace {

// Exit status for a usage error, and also for any other exception a command throws.
constexpr int kExitUsage = 2;

// Printed by PrintHelp when the first argument is --help, -h or help; each command has its own
// help behind 'adtime COMMAND --help'.
constexpr const char kHelp[] =
    "Usage: adtime COMMAND [OPTIONS] [ARGUMENTS]\n"
    "\n"
    "Dates and times through datetimelib, in the local time of TZ.\n"
    "\n"
    "Commands:\n"
    "  parse TEXT...              read dates as people type them (\"yesterday.14:30\")\n"
    "  read TEXT...               read dates in the locale's forms (\"2003-05-17 "
    "14:03:09\")\n"
    "  format SECONDS|now [PATTERN]  write a seconds count with a strftime pattern\n"
    "  compact SECONDS|now        write a seconds count in the compact form\n"
    "  week YEAR MONTH DAY        the Sunday-to-Saturday week around a date\n"
    "  zone                       the time zone: offset, daylight saving, its dates\n"
    "  dst YEAR...                daylight-saving start and end of years\n"
    "\n"
    "Run 'adtime COMMAND --help' for the options of a command, 'adtime --version'\n"
    "for the versions of the tool and of the library it runs with.\n"
    "\n"
    "Exit status: 0 when every input was valid, 1 when any was not, 2 for a usage\n"
    "error or an output that could not be written (the reason on standard error).\n";

// A command is chosen by an exact match of its name with argv[1]; run gets the remaining
// arguments, and its return value becomes the exit status.
struct Command {
  const char* name;
  int (*run)(const adtime::Args&);
};

constexpr Command kCommands[] = {
    {"parse", adtime::RunParse},   {"read", adtime::RunRead},
    {"format", adtime::RunFormat}, {"compact", adtime::RunCompact},
    {"week", adtime::RunWeek},     {"zone", adtime::RunZone},
    {"dst", adtime::RunDst},
};

// Prints the reason with a hint to the general help and returns 2, so callers can return its
// result directly.
int Usage(const std::string& reason) {
  std::fprintf(stderr, "adtime: %s\nTry 'adtime --help'.\n", reason.c_str());
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  // Dates in the user's own locale (LC_ALL, LC_TIME, LANG) for read and format.
  std::setlocale(LC_ALL, "");

  if (argc < 2) return Usage("no command given");
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") return adtime::PrintHelp(kHelp);
  if (name == "--version") {
    // The library may have been upgraded on its own: the version is the one of
    // the library loaded, as it reports it, with the file it came from.
    const adtime::LoadedLibrary library = adtime::FindLoadedLibrary(ADTIME_LIBRARY_NAME);
    // When no loaded object's SONAME starts with the library name and a dot, FindLoadedLibrary
    // returns empty fields, and placeholders are printed instead.
    std::printf("adtime %s\n%s %s (SONAME %s) from %s\n", ADTIME_VERSION,
                ADTIME_LIBRARY_NAME, dtl_version(),
                library.soname.empty() ? "unknown" : library.soname.c_str(),
                library.path.empty() ? "an unknown file" : library.path.c_str());
    return 0;
  }
  // Drops the program name and the command name, so 'adtime week 2000 13 1' passes {"2000", "13",
  // "1"}.
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const Command& command : kCommands) {
    if (name != command.name) continue;
    // A UsageError also gets a hint to the command's help, while any other std::exception prints
    // only its message; both exit with 2.
    try {
      return command.run(args);
    } catch (const adtime::UsageError& error) {
      std::fprintf(stderr, "adtime %s: %s\nTry 'adtime %s --help'.\n", command.name,
                   error.what(), command.name);
      return kExitUsage;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "adtime %s: %s\n", command.name, error.what());
      return kExitUsage;
    }
  }
  // Reached only when no entry of kCommands matched; the name is escaped before it is quoted back.
  return Usage("unknown command \"" + adtime::Escaped(name) + "\"");
}
