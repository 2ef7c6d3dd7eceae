#ifndef MOVARO_TEXT_ENCODING_H_
#define MOVARO_TEXT_ENCODING_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/charset.h"

// Conversions between UTF-8, the text of the programs' users, and GBK (code page 936), the
// text of the lookup library. One interface with two implementations: glibc's iconv
// (encoding_posix.cc) and the Windows API with code page 936 given explicitly
// (encoding_windows.cc), so that no answer depends on the machine's locale. Both cut text into
// characters by the same rules (encoding.cc), so input that cannot be converted is replaced the
// same way on every platform.
namespace movaro::text {

// What a conversion does with input that it cannot convert: bytes that begin no character of
// the source charset, a character cut off at the end, or a character that the target lacks.
// Invalid UTF-8 is replaced one maximal invalid sequence at a time (as Unicode recommends);
// invalid GBK one byte at a time, except that a lead byte and a trail byte that form a pair
// that GBK leaves unassigned are replaced together.
enum class Replacement {
  // The conversion stops and reports the problem.
  kFail,
  // Each such character, or each such byte, becomes one "?" (as the ANSI conversions of
  // Windows do).
  kQuestionMark,
  // Each becomes U+FFFD towards UTF-8, and "?" towards GBK, which has no such character.
  kReplacementCharacter,
};

// What stopped a conversion under Replacement::kFail.
enum class ConversionProblem { kNone, kInvalidInput, kUnencodable };

// Returns whether every byte of `text` is below 0x80, where UTF-8 and GBK agree byte for byte.
bool IsAscii(std::string_view text);

// An open conversion from one charset to the other, or from a charset to itself, which keeps
// valid text byte for byte and replaces the rest. Not for concurrent use: give each thread its
// own.
class Converter {
 public:
  // Opens the conversion; throws std::runtime_error when the platform has no such conversion.
  Converter(Charset from, Charset to, Replacement replacement);
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter();

  // Appends `input` converted to `out`. Returns kNone, or under Replacement::kFail what stopped
  // the conversion; `out` then holds an unspecified prefix of the result. Under the other
  // policies the appended text is always valid in the target charset.
  ConversionProblem Append(std::string_view input, std::string& out) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Returns `text` as `converter` makes it, for output: `text` itself when it is ASCII, which
// every conversion keeps, else its conversion, written into `scratch` (emptied first).
std::string_view Converted(const Converter& converter, std::string_view text, std::string& scratch);

// Returns how many bytes from the start of `text`, in `charset`, a conversion can take without
// knowing what follows them: all of them but a character cut off at the end (the lead bytes of a
// UTF-8 sequence, a GBK lead byte that begins a character). A text converted piece by piece, each
// piece this long and the rest carried into the next, converts as it does whole.
std::size_t CompleteLength(std::string_view text, Charset charset);

// Returns the code point that begins `text` (UTF-8) and drops its bytes from `text`; returns
// nothing, leaving `text` as it was, when `text` is empty or does not begin with a well-formed
// sequence (overlong forms, surrogates and code points above U+10FFFF included).
std::optional<char32_t> TakeUtf8CodePoint(std::string_view& text);

// Returns `utf8` in GBK with Replacement::kQuestionMark.
std::string ToGbk(std::string_view utf8);

// Returns `gbk` in UTF-8 with Replacement::kQuestionMark.
std::string FromGbk(std::string_view gbk);

}  // namespace movaro::text

#endif  // MOVARO_TEXT_ENCODING_H_
