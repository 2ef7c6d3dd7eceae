/* Movaro's UTF-8 C interface: where a mainland-China mobile number was issued, for bindings.

   Conventions of this interface:

   1. Every text is NUL-terminated UTF-8. A null number stands for the empty text.
   2. Numbers are read as the movaro tool reads them: a number written the usual ways (+86,
      0086 or 86 before it, spaces, hyphens, dots, parentheses, full-width digits) is looked
      up as its 11 digits; any other number is looked up as written, by its first seven
      bytes in GBK.
   3. A number is unusable when it is longer than 1024 bytes, is not valid UTF-8, holds a
      character that GBK lacks, or when the first seven bytes of what is looked up are not
      ASCII (no prefix of the table is). A number of fewer than seven such bytes is looked up
      and found nowhere, with an empty prefix, as the tool answers it.
   4. Every field of an answer is NUL-terminated UTF-8; a field of a table of one's own too
      long for its array is cut after the last whole character that fits (no field of the
      shipped tables is). An unusable number gives an answer of empty fields; a number that
      the table lacks gives its prefix and empty other fields; a found one gives every field.
      Bytes of a table of one's own that are not GBK show as U+FFFD.
   5. The carrier is the one of the four words 移动, 联通, 电信 and 广电 that the card type
      names first; empty when it names none.
   6. The functions write only the answers they are given and may be called from many
      threads at once. What they keep between calls (each thread's conversions and a memo of
      the answers converted) changes no answer.
   7. On 32-bit Windows the library is MovaroUtf8.dll, its functions use the C calling
      convention (__cdecl) and are exported undecorated. It loads Movaro.dll from its own
      folder, by full path, on the first call; when that fails, every number is unusable.
      Elsewhere it is libmovaro-utf8.so.1, which needs libMovaro.so.1.
   8. No call returns an error: when memory runs out, or the system cannot convert between
      UTF-8 and GBK, the process ends through std::terminate. */

#ifndef MOVARO_UTF8_INCLUDE_MOVARO_UTF8_H_
#define MOVARO_UTF8_INCLUDE_MOVARO_UTF8_H_

#include <stddef.h>

#if defined(_WIN32)
#define MOVARO_UTF8_CALL __cdecl
#if defined(MOVARO_BUILDING_UTF8)
#define MOVARO_UTF8_EXPORT
#else
#define MOVARO_UTF8_EXPORT __declspec(dllimport)
#endif
#else
#define MOVARO_UTF8_CALL
#if defined(MOVARO_BUILDING_UTF8)
#define MOVARO_UTF8_EXPORT __attribute__((visibility("default")))
#else
#define MOVARO_UTF8_EXPORT
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The answer for one number (see convention 4). */
typedef struct movaro_answer {
  char prefix[8];    /* the seven bytes looked up; "" when the number is unusable or shorter */
  char area_code[8]; /* the long-distance area code, such as "0393" */
  char province[32]; /* "" when the table lacks the prefix */
  char city[32];
  char card_type[64];
  char carrier[16]; /* the carrier word that the card type names: 移动, 联通, 电信 or 广电 */
} movaro_answer;

/* Looks `number` up into `answer`, which must not be null; returns 1 when the table holds its
   prefix, 0 when it does not, -1 when the number is unusable (see conventions 2 and 3). */
MOVARO_UTF8_EXPORT int MOVARO_UTF8_CALL movaro_find(const char* number, movaro_answer* answer);

/* Looks up `count` numbers into as many answers, as movaro_find does each; returns how many
   were found. */
MOVARO_UTF8_EXPORT size_t MOVARO_UTF8_CALL movaro_find_many(const char* const* numbers,
                                                            size_t count, movaro_answer* answers);

#ifdef __cplusplus
}
#endif

#endif /* MOVARO_UTF8_INCLUDE_MOVARO_UTF8_H_ */
