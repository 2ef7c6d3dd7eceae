/*
 * Converts text between UTF-8 and GBK through iconv descriptors that live as long as their
 * converter. Both directions run on ConvertAppending: where it stops, Utf8ToGbk looks for the
 * reason, while GbkToUtf8 puts in a replacement character and goes on. Even the const calls change
 * a descriptor's state, so threads must not use one converter at the same time.
 */
#include "tools/movaro/encoding.h"

#include <cerrno>
#include <system_error>

namespace movaro::cli {
namespace {

constexpr char kGbk[] = "GBK";
constexpr char kUtf8[] = "UTF-8";
constexpr char kReplacementCharacter[] = "\xEF\xBF\xBD";

// Converts all of in with the descriptor, appending to out; returns false at the first byte
// sequence that the conversion rejects, leaving in at that sequence.
bool ConvertAppending(iconv_t descriptor, std::string_view& in, std::string& out) {
  char* in_bytes = const_cast<char*>(in.data());
  std::size_t in_left = in.size();
  bool converted = true;
  while (in_left > 0) {
    char chunk[256];
    char* out_bytes = chunk;
    std::size_t out_left = sizeof chunk;
    const std::size_t result = iconv(descriptor, &in_bytes, &in_left, &out_bytes, &out_left);
    out.append(chunk, out_bytes);
    // E2BIG only means that chunk is full, so the loop goes on from in_bytes; a character cut off
    // at the end of in does fail.
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      converted = false;
      break;
    }
  }
  in = std::string_view(in_bytes, in_left);
  return converted;
}

}  // namespace

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

IconvHandle::IconvHandle(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {
  if (descriptor_ == reinterpret_cast<iconv_t>(-1)) {
    // Throwing here skips the destructor, so iconv_close never gets the failed descriptor.
    throw std::system_error(errno, std::generic_category(),
                            std::string("cannot convert from ") + from + " to " + to);
  }
}

IconvHandle::~IconvHandle() { iconv_close(descriptor_); }

iconv_t IconvHandle::Reset() const {
  iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
  return descriptor_;
}

Utf8ToGbk::Utf8ToGbk() : to_gbk_(kGbk, kUtf8), to_utf32_("UTF-32LE", kUtf8) {}

InputProblem Utf8ToGbk::Convert(std::string_view utf8, std::string& gbk) const {
  gbk.clear();
  if (IsAscii(utf8)) {
    gbk.assign(utf8);
    return InputProblem::kNone;
  }
  std::string_view rest = utf8;
  if (ConvertAppending(to_gbk_.Reset(), rest, gbk)) return InputProblem::kNone;
  // UTF-32 can hold every Unicode character, so if this second pass also fails, the input is
  // malformed.
  std::string ignored;
  rest = utf8;
  return ConvertAppending(to_utf32_.Reset(), rest, ignored) ? InputProblem::kNotInGbk
                                                            : InputProblem::kInvalidUtf8;
}

GbkToUtf8::GbkToUtf8() : to_utf8_(kUtf8, kGbk) {}

void GbkToUtf8::Append(std::string_view gbk, std::string& out) const {
  iconv_t descriptor = to_utf8_.Reset();
  while (!ConvertAppending(descriptor, gbk, out)) {
    out += kReplacementCharacter;
    // Drops one byte only, as the next may begin a character: A1 20 gives U+FFFD and a space.
    gbk.remove_prefix(1);
    descriptor = to_utf8_.Reset();
  }
}

}  // namespace movaro::cli
