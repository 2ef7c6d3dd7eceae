#ifndef MOVARO_TEXT_TESTING_ENCODING_CASES_H_
#define MOVARO_TEXT_TESTING_ENCODING_CASES_H_

#include <span>
#include <string>
#include <string_view>

#include "text/encoding.h"

// Conversions that every implementation of text::Converter gives alike: the GoogleTest test
// runs them against iconv, a console program runs them against the Windows API under wine.
namespace movaro::text::testing {

struct EncodingCase {
  std::string_view name;
  text::Charset from;
  text::Charset to;
  text::Replacement replacement;
  std::string_view input;
  // What Append adds; unused when `problem` is not kNone.
  std::string_view output;
  text::ConversionProblem problem;
};

// Returns the shared cases.
std::span<const EncodingCase> EncodingCases();

// Runs `test` through a fresh Converter, appending to a text that already holds something; returns
// an empty text when the result is as expected, otherwise what went wrong.
std::string CheckEncodingCase(const EncodingCase& test);

}  // namespace movaro::text::testing

#endif  // MOVARO_TEXT_TESTING_ENCODING_CASES_H_
