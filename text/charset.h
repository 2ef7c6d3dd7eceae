#ifndef MOVARO_TEXT_CHARSET_H_
#define MOVARO_TEXT_CHARSET_H_

// The two charsets of the text layer, which both the conversions (text/encoding.h) and the
// platform's half of them (text/encoding_platform.h) name.
namespace movaro::text {

// UTF-8, the text of the programs' users, or GBK (code page 936), the library's text.
enum class Charset { kUtf8, kGbk };

}  // namespace movaro::text

#endif  // MOVARO_TEXT_CHARSET_H_
