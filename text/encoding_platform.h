#ifndef MOVARO_TEXT_ENCODING_PLATFORM_H_
#define MOVARO_TEXT_ENCODING_PLATFORM_H_

#include <memory>
#include <string>
#include <string_view>

#include "text/charset.h"

// The platform's half of Converter: the conversion of text between two different charsets,
// all or nothing. encoding.cc cuts text into characters and applies the replacement policy.
namespace movaro::text::internal {

// A conversion between two different charsets, as the platform provides it.
class PlatformCodec {
 public:
  virtual ~PlatformCodec() = default;

  // Appends `input` converted to `out` and returns true when every character of `input` is
  // valid and has a form in the target; returns false otherwise, `out` then holding an
  // unspecified prefix of the result.
  virtual bool Convert(std::string_view input, std::string& out) = 0;
};

// Returns the platform's conversion from `from` to `to`, which differ; throws
// std::runtime_error when the platform has none.
std::unique_ptr<PlatformCodec> OpenPlatformCodec(Charset from, Charset to);

}  // namespace movaro::text::internal

#endif  // MOVARO_TEXT_ENCODING_PLATFORM_H_
