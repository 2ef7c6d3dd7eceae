#include <windows.h>

#include <climits>
#include <string>

#include "text/encoding_platform.h"

namespace movaro::text::internal {
namespace {

// GBK as Windows defines it, given explicitly so that the machine's ANSI code page plays no
// part.
constexpr UINT kGbkCodePage = 936;

UINT CodePage(Charset charset) { return charset == Charset::kUtf8 ? CP_UTF8 : kGbkCodePage; }

// A conversion through UTF-16 with MultiByteToWideChar and WideCharToMultiByte, both told to
// reject what they cannot convert rather than guess.
class WindowsCodec final : public PlatformCodec {
 public:
  WindowsCodec(Charset from, Charset to) : from_(CodePage(from)), to_(CodePage(to)) {}

  bool Convert(std::string_view input, std::string& out) override {
    if (input.empty()) return true;
    if (input.size() > INT_MAX) return false;
    const int input_size = static_cast<int>(input.size());
    const int wide_size =
        MultiByteToWideChar(from_, MB_ERR_INVALID_CHARS, input.data(), input_size, nullptr, 0);
    if (wide_size == 0) return false;
    wide_.resize(wide_size);
    MultiByteToWideChar(from_, MB_ERR_INVALID_CHARS, input.data(), input_size, wide_.data(),
                        wide_size);
    // Towards code page 936 a character without a form becomes the default character and sets
    // `used_default` instead of failing; WC_NO_BEST_FIT_CHARS stops it from picking a look-alike.
    // Towards UTF-8 only a lone surrogate can fail, which the first step never yields.
    const bool to_gbk = to_ == kGbkCodePage;
    const DWORD flags = to_gbk ? WC_NO_BEST_FIT_CHARS : WC_ERR_INVALID_CHARS;
    BOOL used_default = FALSE;
    const char* default_char = to_gbk ? "?" : nullptr;
    BOOL* used_default_out = to_gbk ? &used_default : nullptr;
    const int size = WideCharToMultiByte(to_, flags, wide_.data(), wide_size, nullptr, 0,
                                         default_char, used_default_out);
    if (size == 0 || used_default) return false;
    const std::size_t mark = out.size();
    out.resize(mark + size);
    WideCharToMultiByte(to_, flags, wide_.data(), wide_size, out.data() + mark, size, default_char,
                        used_default_out);
    return true;
  }

 private:
  UINT from_;
  UINT to_;
  std::wstring wide_;
};

}  // namespace

std::unique_ptr<PlatformCodec> OpenPlatformCodec(Charset from, Charset to) {
  return std::make_unique<WindowsCodec>(from, to);
}

}  // namespace movaro::text::internal
