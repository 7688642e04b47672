// One operation of the ratio table, run N times over varied inputs, for
// counting instructions with callgrind (bench/instruction_counts.sh): a count
// that load on the machine does not move, to compare two builds of the library.
//   instruction_counts OP N
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AdDateTime.h"
int main(int argc, char** argv) {
  const std::string op = argv[1];
  const int n = atoi(argv[2]);
  // Every result is added into sum and printed at the end, so no call's work can be dropped as
  // unused.
  long sum = 0;
  // The 64 texts are written before the timed loop, so the parse operations count only parsing;
  // snprintf cuts each to at most 31 characters.
  char canon[64][32];
  char compact[64][32];
  for (int k = 0; k < 64; ++k) {
    // Inputs are 7919 * 13 = 102947 seconds apart, so the 64 values span about 76 days.
    AdDateTime v(AdTime(1053180189 + k * 7919 * 13));
    snprintf(canon[k], 32, "%s", v.Format("%Y-%m-%d %H:%M:%S").c_str());
    snprintf(compact[k], 32, "%s", v.FormatTolvane().c_str());
  }
  static const char* names[] = {
      "compose", "breakdown", "six",          "again",  "format",  "formatgmt", "tolvane",
      "parse",   "parsegmt",  "parsecompact", "offset", "usesdst", "generate",  "getdst"};
  // An OP not in names leaves code at -1: the loop then calls nothing and prints 0.
  int code = -1;
  for (int c = 0; c < 14; ++c)
    if (op == names[c]) code = c;
  for (int i = 0; i < n; ++i) {
    // t takes the same 64 base counts as canon and compact, shifted by one second every 64
    // iterations; for example i = 65 gives k = 1 and t = 1053180189 + 102947 + 1.
    const int t = 1053180189 + (i & 63) * 7919 * 13 + (i >> 6);
    const int k = i & 63;
    if (code == 0)
      sum += AdDateTime(2003, 1 + (i % 12), 1 + (i % 28), i % 24, i % 60, 7)
                 .GetCTime()
                 .GetTime();
    else if (code == 1)
      sum += AdDateTime(AdTime(t)).GetHour();
    else if (code == 2) {
      AdDateTime v{AdTime(t)};
      sum += v.GetYear() + v.GetMonth() + v.GetDay() + v.GetHour() + v.GetMinute() +
             v.GetSecond();
    } else if (code == 3) {
      // Being static, v is built once, so this operation counts only GetMinute on a value already
      // broken down.
      static AdDateTime v{AdTime(1053180189)};
      sum += v.GetMinute();
    } else if (code == 4)
      sum += AdDateTime(AdTime(t)).Format("%Y-%m-%d %H:%M:%S").size();
    else if (code == 5)
      sum += AdDateTime(AdTime(t)).FormatGMT("%Y-%m-%d %H:%M:%S").size();
    else if (code == 6)
      sum += AdDateTime(AdTime(t)).FormatTolvane().size();
    else if (code == 7) {
      AdDateTime r;
      sum += r.ParseDateTime(canon[k]);
    } else if (code == 8) {
      AdDateTime r;
      sum += r.ParseDateTimeGMT(canon[k]);
    } else if (code == 9) {
      AdDateTime r;
      r.ParseTolvaneDateTime(compact[k]);
      sum += r.GetCTime().GetTime();
    } else if (code == 10)
      sum += (long)AdDateTime::GetGMTOffset();
    else if (code == 11)
      sum += AdDateTime::UsesDST();
    else if (code == 12) {
      std::string s, e;
      // The year cycles through 2000 to 2029.
      sum += AdDateTime::GenerateDSTDates(2000 + (i % 30), s, e);
    } else if (code == 13) {
      std::string s, e;
      sum += AdDateTime::GetDSTDates(nullptr, 2000 + (i % 30), s, e);
    }
  }
  printf("%ld\n", sum);
}
