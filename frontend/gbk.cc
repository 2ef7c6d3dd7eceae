#include "frontend/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace movaro::telvane {
namespace {

// An iconv conversion descriptor, closed when the object goes.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() { iconv_close(cd_); }

  // Converts in, appending to *out; each input sequence that cannot be converted is skipped
  // (skip says by how many bytes) and stands as replacement in the output.
  template <typename Skip>
  void Run(std::string_view in, std::string* out, std::string_view replacement, Skip skip) {
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    char chunk[256];
    while (src_left > 0) {
      char* dst = chunk;
      size_t dst_left = sizeof chunk;
      const size_t rc = iconv(cd_, &src, &src_left, &dst, &dst_left);
      out->append(chunk, dst - chunk);
      if (rc != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: an unconvertible or cut sequence at src.
      const size_t n = std::min(src_left, static_cast<size_t>(skip(src, src_left)));
      out->append(replacement);
      src += n;
      src_left -= n;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
  }

 private:
  iconv_t cd_;
};

// Returns the length of the UTF-8 sequence that starts with lead.
size_t Utf8SequenceLength(const char* p, size_t) {
  const auto lead = static_cast<unsigned char>(*p);
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string ToGbk(const QString& text) {
  // toUtf8() has already turned any lone surrogate into U+FFFD, which GBK lacks as well.
  const QByteArray utf8 = text.toUtf8();
  std::string out;
  out.reserve(utf8.size());
  Converter("GBK", "UTF-8")
      .Run(std::string_view(utf8.constData(), utf8.size()), &out, "?", Utf8SequenceLength);
  return out;
}

QString FromGbk(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size() * 3 / 2);
  Converter("UTF-8", "GBK").Run(bytes, &utf8, "?", [](const char*, size_t) { return 1; });
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace movaro::telvane
