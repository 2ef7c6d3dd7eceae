/*
 * Holds the table of conversions expected of Converter on each platform, and the check that runs
 * one row. A runner walks the span from EncodingCases and passes each row to CheckEncodingCase,
 * which reports in plain text, so the same table serves with or without GoogleTest. Rows are
 * independent, since each check builds its own converter and output.
 */
#include "text/testing/encoding_cases.h"

#include <cstdio>

namespace movaro::text::testing {
namespace {

using text::Charset;
using text::ConversionProblem;
using text::Replacement;
using std::string_view_literals::operator""sv;

constexpr Charset kUtf8 = Charset::kUtf8;
constexpr Charset kGbk = Charset::kGbk;
// Only rows with this policy expect a problem; the replacing policies end in kNone even for broken
// input.
constexpr Replacement kFail = Replacement::kFail;
constexpr Replacement kQuestionMark = Replacement::kQuestionMark;
// The result depends on the target: rows towards UTF-8 expect the bytes EF BF BD, while rows
// towards GBK expect "?", because U+FFFD has no GBK form.
constexpr Replacement kFffd = Replacement::kReplacementCharacter;
constexpr ConversionProblem kNone = ConversionProblem::kNone;
// The bytes are not text in the source charset. This wins over kUnencodable in the row where 0xFF
// comes before a Hangul syllable.
constexpr ConversionProblem kInvalid = ConversionProblem::kInvalidInput;
// The input is valid but the target has no form for a character, as with an emoji towards GBK.
constexpr ConversionProblem kUnencodable = ConversionProblem::kUnencodable;

// Literals with "sv" keep their NUL bytes.
constexpr EncodingCase kCases[] = {
    // UTF-8 to GBK: what people type and the library reads.
    {"empty", kUtf8, kGbk, kFail, "", "", kNone},
    {"digits", kUtf8, kGbk, kFail, "13939390587", "13939390587", kNone},
    {"a NUL byte is a character", kUtf8, kGbk, kFail,
     "13\0"sv
     "9"sv,
     "13\0"sv
     "9"sv,
     kNone},
    // 北京市1
    {"hanzi", kUtf8, kGbk, kFail,
     "\xE5\x8C\x97\xE4\xBA\xAC\xE5\xB8\x82"
     "1",
     "\xB1\xB1\xBE\xA9\xCA\xD0"
     "1",
     kNone},
    // １３９, full-width digits
    {"full-width digits", kUtf8, kGbk, kFail, "\xEF\xBC\x91\xEF\xBC\x93\xEF\xBC\x99",
     "\xA3\xB1\xA3\xB3\xA3\xB9", kNone},
    {"the euro sign is one byte", kUtf8, kGbk, kFail, "\xE2\x82\xAC", "\x80", kNone},
    {"an emoji fails", kUtf8, kGbk, kFail, "1393939\xF0\x9F\x98\x80", "", kUnencodable},
    {"an emoji becomes ?", kUtf8, kGbk, kQuestionMark, "1393939\xF0\x9F\x98\x80", "1393939?",
     kNone},
    {"a Hangul syllable becomes ? under U+FFFD too", kUtf8, kGbk, kFffd,
     "\xEA\xB0\x80"
     "1",
     "?1", kNone},
    {"invalid UTF-8 fails", kUtf8, kGbk, kFail,
     "\xFF"
     "1393939",
     "", kInvalid},
    {"a character that GBK lacks after invalid bytes fails as invalid", kUtf8, kGbk, kFail,
     "\xFF\xEA\xB0\x80", "", kInvalid},
    {"a cut character is one ?", kUtf8, kGbk, kQuestionMark, "1393939\xE5\x8C", "1393939?", kNone},
    {"an overlong form is a ? a byte", kUtf8, kGbk, kQuestionMark,
     "\xC0\xB1"
     "393939",
     "??393939", kNone},
    {"a surrogate is a ? a byte", kUtf8, kGbk, kQuestionMark, "\xED\xA0\x80", "???", kNone},
    {"above U+10FFFF is a ? a byte", kUtf8, kGbk, kQuestionMark, "\xF4\x90\x80\x80", "????", kNone},
    {"a good character before a bad byte survives", kUtf8, kGbk, kQuestionMark, "\xE5\x8C\x97\xFF",
     "\xB1\xB1?", kNone},
    {"a stray continuation byte", kUtf8, kGbk, kQuestionMark,
     "1\x80"
     "2",
     "1?2", kNone},

    // GBK to UTF-8: what the library answers and people read.
    // 河南省
    {"province", kGbk, kUtf8, kFail, "\xBA\xD3\xC4\xCF\xCA\xA1",
     "\xE6\xB2\xB3\xE5\x8D\x97\xE7\x9C\x81", kNone},
    {"0x80 is the euro sign", kGbk, kUtf8, kFail, "\x80", "\xE2\x82\xAC", kNone},
    {"a key that cuts a character fails", kGbk, kUtf8, kFail, "139393\xA3", "", kInvalid},
    {"a key that cuts a character ends in U+FFFD", kGbk, kUtf8, kFffd, "139393\xA3",
     "139393\xEF\xBF\xBD", kNone},
    {"a key that cuts a character ends in ?", kGbk, kUtf8, kQuestionMark, "139393\xA3", "139393?",
     kNone},
    {"0xFF begins nothing", kGbk, kUtf8, kFffd,
     "\xFF"
     "1",
     "\xEF\xBF\xBD"
     "1",
     kNone},
    {"an ASCII byte after a lead byte survives", kGbk, kUtf8, kFffd, "\xA1\x20\xB1\xB1",
     "\xEF\xBF\xBD \xE5\x8C\x97", kNone},
    {"0x7F is no trail byte", kGbk, kUtf8, kFffd, "\x81\x7F", "\xEF\xBF\xBD\x7F", kNone},
    {"a lead byte before a lead byte", kGbk, kUtf8, kFffd, "\xB1\xFF\xB1\xB1",
     "\xEF\xBF\xBD\xEF\xBF\xBD\xE5\x8C\x97", kNone},

    // A charset to itself: valid text byte for byte, the rest replaced.
    {"valid GBK stays", kGbk, kGbk, kFail, "13939\xA3\xB1", "13939\xA3\xB1", kNone},
    {"a cut GBK character becomes ?", kGbk, kGbk, kFffd, "139393\xA3", "139393?", kNone},
    {"a cut GBK character fails", kGbk, kGbk, kFail, "139393\xA3", "", kInvalid},
    {"valid UTF-8 stays", kUtf8, kUtf8, kFail, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", kNone},
    {"a cut UTF-8 character becomes U+FFFD", kUtf8, kUtf8, kFffd, "1393939\xE5\x8C",
     "1393939\xEF\xBF\xBD", kNone},
};

// Makes bytes readable in a failure message whatever the console's charset: "\xB1\xB1" becomes "B1
// B1 ", with a space after each byte.
std::string Hex(std::string_view bytes) {
  std::string hex;
  for (const char c : bytes) {
    // Two digits, the space and the terminating NUL fill the four places exactly.
    char digits[4];
    // Where char is signed, 0xB1 would be widened to a negative int and print as FFFFFFB1; the
    // cast keeps it at two digits.
    std::snprintf(digits, sizeof digits, "%02X ", static_cast<unsigned char>(c));
    hex += digits;
  }
  // Without a word for it, an empty result would look like a gap in the message.
  return hex.empty() ? "(empty)" : hex;
}

}  // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it
// and its rows.
std::span<const EncodingCase> EncodingCases() { return kCases; }

// Checks the problem first, then the text held before, then the appended bytes, and reports only
// the first mismatch. Both runners take an empty return as success, so a new check must return a
// text that is not empty.
std::string CheckEncodingCase(const EncodingCase& test) {
  constexpr std::string_view kHeld = "held:";
  const text::Converter converter(test.from, test.to, test.replacement);
  // Starting with text already in place reveals an Append that overwrites or clears its target.
  // For an expected "?1" the whole must become "held:?1", and the part after the first five bytes
  // is compared.
  std::string out(kHeld);
  const ConversionProblem problem = converter.Append(test.input, out);
  if (problem != test.problem) {
    // The problems are printed as the numeric values of the enumeration.
    return std::string(test.name) + ": problem " + std::to_string(static_cast<int>(problem)) +
           ", expected " + std::to_string(static_cast<int>(test.problem));
  }
  // This applies to failed conversions too: what they append is left open, but the earlier text
  // must survive.
  if (!out.starts_with(kHeld)) return std::string(test.name) + ": what `out` held is gone";
  // After an expected failure the appended part is not compared, so the output column of such a
  // row has no effect.
  if (problem == kNone && out.substr(kHeld.size()) != test.output) {
    return std::string(test.name) + ": gave " + Hex(out.substr(kHeld.size())) + ", expected " +
           Hex(test.output);
  }
  return {};
}

}  // namespace movaro::text::testing
