// The zone questions and the daylight-saving dates.
#include <string>

#include "capi/guard.h"
#include "capi/text_buffer.h"

using datetimelib::capi::CopyOut;
using datetimelib::capi::Guarded;
using datetimelib::capi::IsWritable;

namespace {

// A DST date outside the range is the kept text of its fields,
// "%d/%d/%d %d:%d:%d"; the canonical text never holds a "/".
bool IsKeptText(const std::string& date) { return date.find('/') != std::string::npos; }

// Writes the two dates that `ask(start, end)` leaves, each into its buffer, and
// returns the longer length.
template <typename Ask>
int32_t WriteDates(char* start, int32_t start_capacity, char* end, int32_t end_capacity,
                   DtlErrorCode* status, Ask ask) noexcept {
  return Guarded(status, int32_t{0}, [&] {
    if (!IsWritable(start, start_capacity, status) ||
        !IsWritable(end, end_capacity, status)) {
      return int32_t{0};
    }
    std::string start_text;
    std::string end_text;
    ask(start_text, end_text);
    if (IsKeptText(start_text) || IsKeptText(end_text)) {
      *status = DTL_OUT_OF_RANGE_WARNING;
    }
    const int32_t start_length = CopyOut(start_text, start, start_capacity, status);
    const int32_t end_length = CopyOut(end_text, end, end_capacity, status);
    return start_length > end_length ? start_length : end_length;
  });
}

// The counts of the two dates that `ask(start, end)` leaves, read back as
// ParseDateTime reads them; 0 with no counts when the zone has no daylight
// saving, as `ask` says.
template <typename Ask>
int32_t CountDates(int32_t* start, int32_t* end, DtlErrorCode* status, Ask ask) noexcept {
  return Guarded(status, int32_t{0}, [&] {
    if (start == nullptr || end == nullptr) {
      *status = DTL_ILLEGAL_ARGUMENT_ERROR;
      return int32_t{0};
    }
    *start = 0;
    *end = 0;
    std::string start_text;
    std::string end_text;
    if (ask(start_text, end_text) == 0 || start_text.empty()) return int32_t{0};
    AdDateTime first;
    AdDateTime second;
    // The kept text of a date outside the range reads as no date at all.
    if (!first.ParseDateTime(start_text.c_str()) ||
        !second.ParseDateTime(end_text.c_str())) {
      *status = DTL_OUT_OF_RANGE_ERROR;
      return int32_t{0};
    }
    *start = first.GetCTime().GetTime();
    *end = second.GetCTime().GetTime();
    return int32_t{1};
  });
}

}  // namespace

extern "C" {

double dtl_getGMTOffset(DtlErrorCode* status) noexcept {
  return Guarded(status, 0.0, [] { return AdDateTime::GetGMTOffset(); });
}

int32_t dtl_usesDST(DtlErrorCode* status) noexcept {
  return Guarded(status, int32_t{0}, [] { return AdDateTime::UsesDST(); });
}

int32_t dtl_generateDSTDates(int32_t year, char* start, int32_t startCapacity, char* end,
                             int32_t endCapacity, DtlErrorCode* status) noexcept {
  return WriteDates(start, startCapacity, end, endCapacity, status,
                    [year](std::string& s, std::string& e) {
                      AdDateTime::GenerateDSTDates(year, s, e);
                    });
}

int32_t dtl_getDSTDates(const char* directory, int32_t year, char* start,
                        int32_t startCapacity, char* end, int32_t endCapacity,
                        DtlErrorCode* status) noexcept {
  return WriteDates(start, startCapacity, end, endCapacity, status,
                    [=](std::string& s, std::string& e) {
                      AdDateTime::GetDSTDates(directory, year, s, e);
                    });
}

int32_t dtl_generateDSTDateCounts(int32_t year, int32_t* start, int32_t* end,
                                  DtlErrorCode* status) noexcept {
  return CountDates(start, end, status, [year](std::string& s, std::string& e) {
    return AdDateTime::GenerateDSTDates(year, s, e);
  });
}

int32_t dtl_getDSTDateCounts(const char* directory, int32_t year, int32_t* start,
                             int32_t* end, DtlErrorCode* status) noexcept {
  return CountDates(start, end, status, [=](std::string& s, std::string& e) {
    return AdDateTime::GetDSTDates(directory, year, s, e);
  });
}

}  // extern "C"
