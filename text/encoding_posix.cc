#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "text/encoding_platform.h"

namespace movaro::text::internal {
namespace {

const char* IconvName(Charset charset) { return charset == Charset::kUtf8 ? "UTF-8" : "GBK"; }

// A conversion through glibc's iconv, whose GBK is code page 936 (0x80 is the euro sign).
class IconvCodec final : public PlatformCodec {
 public:
  IconvCodec(Charset from, Charset to) : descriptor_(iconv_open(IconvName(to), IconvName(from))) {
    if (descriptor_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert from ") + IconvName(from) +
                               " to " + IconvName(to));
    }
  }
  IconvCodec(const IconvCodec&) = delete;
  IconvCodec& operator=(const IconvCodec&) = delete;
  ~IconvCodec() override { iconv_close(descriptor_); }

  bool Convert(std::string_view input, std::string& out) override {
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    char* in_bytes = const_cast<char*>(input.data());
    std::size_t in_left = input.size();
    for (;;) {
      // Neither direction more than doubles a text; the margin covers a short one.
      const std::size_t mark = out.size();
      const std::size_t room = 2 * in_left + 16;
      out.resize(mark + room);
      char* out_bytes = out.data() + mark;
      std::size_t out_left = room;
      const std::size_t result = iconv(descriptor_, &in_bytes, &in_left, &out_bytes, &out_left);
      out.resize(out.size() - out_left);
      // A count above zero is of irreversible conversions, which are not the text's own
      // characters either.
      if (result != static_cast<std::size_t>(-1)) return result == 0;
      if (errno != E2BIG) return false;
    }
  }

 private:
  iconv_t descriptor_;
};

}  // namespace

std::unique_ptr<PlatformCodec> OpenPlatformCodec(Charset from, Charset to) {
  return std::make_unique<IconvCodec>(from, to);
}

}  // namespace movaro::text::internal
