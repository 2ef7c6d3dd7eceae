#ifndef MOVARO_TOOLS_MOVARO_ENCODING_H_
#define MOVARO_TOOLS_MOVARO_ENCODING_H_

#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

// Conversions between the user's UTF-8 and the library's GBK, on iconv.
namespace movaro::cli {

// Returns whether every byte of text is below 0x80, where UTF-8 and GBK agree byte for byte.
bool IsAscii(std::string_view text);

// An open iconv conversion; closes it when destroyed.
class IconvHandle {
 public:
  // Opens the conversion from the charset `from` to the charset `to`; throws std::system_error
  // when iconv has no such conversion.
  IconvHandle(const char* to, const char* from);
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  ~IconvHandle();

  // Returns the iconv descriptor, back in its initial state.
  iconv_t Reset() const;

 private:
  iconv_t descriptor_;
};

// Why a number typed in UTF-8 has no GBK form.
enum class InputProblem { kNone, kInvalidUtf8, kNotInGbk };

// Converts numbers as the user's locale gives them (UTF-8) into the library's GBK.
class Utf8ToGbk {
 public:
  Utf8ToGbk();

  // Replaces gbk with utf8 converted to GBK; returns kNone, or what made the conversion fail
  // (gbk is unspecified then).
  InputProblem Convert(std::string_view utf8, std::string& gbk) const;

 private:
  IconvHandle to_gbk_;
  // Tells invalid UTF-8 from characters that GBK lacks, once a conversion has failed.
  IconvHandle to_utf32_;
};

// Converts library text (GBK) into UTF-8. The output is always valid UTF-8: each byte that does
// not begin a GBK character, and a character cut off at the end, becomes U+FFFD.
class GbkToUtf8 {
 public:
  GbkToUtf8();

  // Appends gbk converted to UTF-8 to out.
  void Append(std::string_view gbk, std::string& out) const;

 private:
  IconvHandle to_utf8_;
};

}  // namespace movaro::cli

#endif  // MOVARO_TOOLS_MOVARO_ENCODING_H_
