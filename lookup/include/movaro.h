/* Movaro's public C interface: where a mainland-China mobile number was issued.

   Conventions of this interface:

   1. Every text is a NUL-terminated GBK (code page 936) byte string. A null
      text pointer stands for the empty text.
   2. The library owns every text it makes. Callers never release, and never
      write, a text that the library returns.
   3. zhm writes the answer's bytes, without a terminating NUL, from the first
      byte of the caller's buffer on, and touches no byte behind them. The
      caller must provide at least MOVARO_MAX_ANSWER bytes. A number shorter
      than seven bytes writes nothing.
   4. VFzhm returns the answer as a library text that stays valid until the
      next VFzhm call or until the library is unloaded. It is never null.
   5. Only the first seven bytes of a number matter. An answer is four lines,
      "【区  号】", "【所属省】", "【所属市】" and "【类  别】", each followed
      by its field and CR LF.
   6. Threads: zhm keeps no shared mutable state and may be called from many
      threads at once. VFzhm keeps one last answer per process: its calls must
      not overlap with each other.
   7. On 32-bit Windows both functions use the Windows API calling convention
      (__stdcall) and are exported undecorated, VFzhm at ordinal 1 and zhm at
      ordinal 2.
   8. When memory runs out the library reports "内存不足" and ends the process
      with exit code 0; no call returns an error. */

#ifndef MOVARO_LOOKUP_INCLUDE_MOVARO_H_
#define MOVARO_LOOKUP_INCLUDE_MOVARO_H_

#if defined(_WIN32)
#define MOVARO_CALL __stdcall
#if defined(MOVARO_BUILDING_LIBRARY)
#define MOVARO_EXPORT
#else
#define MOVARO_EXPORT __declspec(dllimport)
#endif
#else
#define MOVARO_CALL
#if defined(MOVARO_BUILDING_LIBRARY)
#define MOVARO_EXPORT __attribute__((visibility("default")))
#else
#define MOVARO_EXPORT
#endif
#endif

/* The release of this library, 1.0.0, as numbers that a caller may test at compile time. The
   major version is the one in the shared library's name, libMovaro.so.1. */
#define MOVARO_VERSION_MAJOR 1
#define MOVARO_VERSION_MINOR 0
#define MOVARO_VERSION_PATCH 0

/* The length of the search key, in bytes: only the first MOVARO_KEY_LENGTH bytes of a number
   matter, and a shorter number gets the empty answer. */
#define MOVARO_KEY_LENGTH 7

/* The longest answer, in bytes, without a NUL. Every table that the library embeds has
   passed the table checker, which keeps each answer within this bound. */
#define MOVARO_MAX_ANSWER 95

/* The labels that begin the answer's four lines, in this order, as GBK bytes of
   MOVARO_LABEL_LENGTH each: 【区  号】 (area code), 【所属省】 (province),
   【所属市】 (city) and 【类  别】 (card type). Each is followed by its field
   and CR LF. */
#define MOVARO_LABEL_LENGTH 10
#define MOVARO_LABEL_AREA_CODE "\xA1\xBE\xC7\xF8\x20\x20\xBA\xC5\xA1\xBF"
#define MOVARO_LABEL_PROVINCE "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xA1\xA1\xBF"
#define MOVARO_LABEL_CITY "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xD0\xA1\xBF"
#define MOVARO_LABEL_CARD_TYPE "\xA1\xBE\xC0\xE0\x20\x20\xB1\xF0\xA1\xBF"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the answer for number into buffer (see conventions 3 and 5). */
MOVARO_EXPORT void MOVARO_CALL zhm(const char* number, char* buffer);

/* Returns the answer for number as a library-owned text (see convention 4). */
MOVARO_EXPORT const char* MOVARO_CALL VFzhm(const char* number);

#ifdef __cplusplus
}
#endif

#endif /* MOVARO_LOOKUP_INCLUDE_MOVARO_H_ */
