/* typed_date: a C host of datetimelib's C interface. It reads a date as a
 * person types it, writes it in a locale's own form and gives the
 * daylight-saving dates of its year.
 *
 *   typed_date "yesterday.14:30"          in the user's default locale
 *   typed_date "05-Mar-2007.09:30" 1031   in de_DE, where it is installed
 */
#include <datetimelib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  const char* typed = argc > 1 ? argv[1] : "yesterday.14:30";
  const uint32_t locale =
      argc > 2 ? (uint32_t)strtoul(argv[2], NULL, 10) : DTL_LOCALE_USER_DEFAULT;
  DtlErrorCode status = DTL_ZERO_ERROR;
  int32_t seconds;
  DtlFields fields;
  char canonical[32];
  char* in_locale;
  int32_t length;
  char start[32];
  char end[32];

  seconds = dtl_parseTolvaneDateTime(typed, &status);
  if (DTL_FAILURE(status)) {
    fprintf(stderr, "typed_date: cannot read \"%s\": %s\n", typed, dtl_errorName(status));
    return 1;
  }
  dtl_format(seconds, "%Y-%m-%d %H:%M:%S", canonical, sizeof canonical, &status);
  dtl_getLocalFields(seconds, &fields, &status);

  /* A locale's form has no fixed length: ask for it, then write it. */
  length = dtl_formatLocale(seconds, DTL_FORMAT_DATE_AND_TIME, locale, NULL, 0, &status);
  if (status == DTL_BUFFER_OVERFLOW_ERROR) status = DTL_ZERO_ERROR;
  in_locale = malloc((size_t)length + 1);
  if (in_locale == NULL) return 1;
  dtl_formatLocale(seconds, DTL_FORMAT_DATE_AND_TIME, locale, in_locale, length + 1,
                   &status);

  dtl_generateDSTDates((int32_t)fields.year, start, sizeof start, end, sizeof end,
                       &status);
  if (DTL_FAILURE(status)) {
    fprintf(stderr, "typed_date: %s\n", dtl_errorName(status));
    free(in_locale);
    return 1;
  }

  printf("seconds:  %ld\n", (long)seconds);
  printf("local:    %s (day %ld of the year)\n", canonical, fields.dayOfYear);
  printf("locale:   %s\n", in_locale);
  if (start[0] == '\0') {
    printf("dst %ld:  none\n", fields.year);
  } else {
    printf("dst %ld: %s to %s\n", fields.year, start, end);
  }
  free(in_locale);
  return 0;
}
