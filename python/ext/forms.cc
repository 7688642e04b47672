/*
 * Chooses and calls the library's readers and writers for each Reader and Form kind, in single and
 * batch versions. Take fills the extra arguments a kind needs, and must come before Read or Write,
 * which only switch on the kind and pass those arguments on.
 */
#include "forms.h"

#include "arguments.h"
#include "texts.h"

namespace dtlpy {

bool Reader::Take(PyObject* locale_argument, PyObject* flags_argument) {
  // Only local reading takes a locale; the other kinds accept whatever the signature let through.
  if (kind != kLocal) return true;
  if (locale_argument != nullptr && locale_argument != Py_None) {
    by_locale = true;
    // A named locale switches Read to the locale parsers, with the locale and flags converted
    // together by LocaleArguments.
    return LocaleArguments(locale_argument, flags_argument, &locale, &flags);
  }
  uint32_t unused;
  // Without a locale, the flags are converted only to check them and then thrown away, so a bad
  // flags value is still refused.
  return flags_argument == nullptr || IdentifierFrom(flags_argument, &unused);
}

int32_t Reader::Read(const char* text, DtlErrorCode* status) const {
  switch (kind) {
    case kLocal:
      return by_locale ? dtl_parseDateTimeLocale(text, flags, locale, status)
                       : dtl_parseDateTime(text, status);
    case kGmt:
      return dtl_parseDateTimeGMT(text, status);
    case kTolvane:
      return dtl_parseTolvaneDateTime(text, status);
  }
  // Reached only for a value outside the enum, which gives a count of 0.
  return 0;
}

void Reader::Read(const char* const* texts, int32_t count, int32_t* seconds,
                  DtlErrorCode* statuses, DtlErrorCode* status) const {
  switch (kind) {
    case kLocal:
      if (by_locale) {
        dtl_parseDateTimeLocaleBatch(texts, count, flags, locale, seconds, statuses,
                                     status);
      } else {
        dtl_parseDateTimeBatch(texts, count, seconds, statuses, status);
      }
      return;
    case kGmt:
      dtl_parseDateTimeGMTBatch(texts, count, seconds, statuses, status);
      return;
    case kTolvane:
      dtl_parseTolvaneDateTimeBatch(texts, count, seconds, statuses, status);
      return;
  }
}

bool Form::Take(PyObject* const* argument) {
  switch (kind) {
    case kPattern:
    case kGmtPattern:
      // The pattern may point into `keep`, which stays alive until the Form is destroyed, so the
      // pattern outlives every Write.
      return TextFrom(argument[0], &pattern, &keep);
    case kLocale:
      return LocaleArguments(argument[0], argument[1], &locale, &flags);
    case kTolvane:
      return true;
  }
  return true;
}

int32_t Form::Write(int32_t seconds, char* buffer, int32_t capacity,
                    DtlErrorCode* status) const {
  switch (kind) {
    case kPattern:
      return dtl_format(seconds, pattern, buffer, capacity, status);
    case kGmtPattern:
      return dtl_formatGMT(seconds, pattern, buffer, capacity, status);
    case kLocale:
      return dtl_formatLocale(seconds, flags, locale, buffer, capacity, status);
    case kTolvane:
      return dtl_formatTolvane(seconds, buffer, capacity, status);
  }
  return 0;
}

int32_t Form::Write(const int32_t* items, int32_t count, char* buffer, int32_t capacity,
                    DtlErrorCode* status) const {
  switch (kind) {
    case kPattern:
      return dtl_formatBatch(items, count, pattern, buffer, capacity, status);
    case kGmtPattern:
      return dtl_formatGMTBatch(items, count, pattern, buffer, capacity, status);
    case kLocale:
      return dtl_formatLocaleBatch(items, count, flags, locale, buffer, capacity, status);
    case kTolvane:
      return dtl_formatTolvaneBatch(items, count, buffer, capacity, status);
  }
  return 0;
}

int32_t Form::Length(int32_t seconds) const {
  // The compact form "DD-Mon-YYYY.HH:MM:SS" is 20 characters for every count, so no library call
  // is needed to measure it.
  if (kind == kTolvane) return 20;  // the compact form of every count
  DtlErrorCode status = DTL_ZERO_ERROR;
  // A null buffer with capacity 0 asks only for the length; the status of this measuring call is
  // not looked at.
  return Write(seconds, nullptr, 0, &status);
}

}  // namespace dtlpy
