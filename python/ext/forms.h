// The library's readers and writers, chosen by what a function reads or
// writes: the single call and the batch of each, and the arguments (a locale
// and flags, a pattern) that complete them.
#ifndef DATETIMELIB_PYTHON_FORMS_H_
#define DATETIMELIB_PYTHON_FORMS_H_

#include "module.h"

namespace dtlpy {

// What texts are read as: local time (in a named locale's forms where one is
// given), UTC, or a date as a person types it.
struct Reader {
  enum Kind { kLocal, kGmt, kTolvane };

  const char* what;
  Kind kind;
  bool by_locale = false;
  uint32_t flags = 0;
  uint32_t locale = 0;

  // Local time's locale and flags: a locale of None (or none) is the process's,
  // and flags, which only a named locale reads, are checked all the same.
  bool Take(PyObject* locale_argument, PyObject* flags_argument);
  int32_t Read(const char* text, DtlErrorCode* status) const;
  void Read(const char* const* texts, int32_t count, int32_t* seconds,
            DtlErrorCode* statuses, DtlErrorCode* status) const;
};

// What counts are written as: a strftime pattern in local time or UTC, a
// locale's form, or the compact form.
struct Form {
  enum Kind { kPattern, kGmtPattern, kLocale, kTolvane };

  Kind kind;
  const char* pattern = nullptr;
  PyObject* keep = nullptr;  // the pattern re-encoded, when it had to be
  uint32_t locale = DTL_LOCALE_USER_DEFAULT;
  uint32_t flags = DTL_FORMAT_DATE_AND_TIME;

  explicit Form(Kind form_kind) : kind(form_kind) {}
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  ~Form() { Py_XDECREF(keep); }

  // The arguments after the count or counts: a pattern, or a locale and flags.
  bool Take(PyObject* const* argument);
  int32_t Write(int32_t seconds, char* buffer, int32_t capacity,
                DtlErrorCode* status) const;
  int32_t Write(const int32_t* items, int32_t count, char* buffer, int32_t capacity,
                DtlErrorCode* status) const;
  // The length of one text, from which a batch's buffer is sized.
  int32_t Length(int32_t seconds) const;
};

}  // namespace dtlpy

#endif  // DATETIMELIB_PYTHON_FORMS_H_
