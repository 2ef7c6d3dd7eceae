#include "python/native/key_maker.h"

#include <algorithm>
#include <utility>

#include "text/number_key.h"

namespace movaro::python {

static_assert(MOVARO_KEY_LENGTH < sizeof(PackedKey), "the count has a byte of its own");

KeyText UnpackKey(PackedKey key) {
  KeyText text{};
  for (std::size_t i = 0; i < KeySize(key); ++i) {
    text.bytes[i] = static_cast<char>(key >> (8 * i) & 0xFF);
  }
  return text;
}

KeyMaker::KeyMaker()
    : to_gbk_(text::Charset::kUtf8, text::Charset::kGbk, text::Replacement::kFail) {}

std::optional<PackedKey> KeyMaker::Make(std::string_view number) {
  if (number.find('\0') != std::string_view::npos) return std::nullopt;
  // The tool's own key, made where every client makes it.
  if (text::MakeNumberKey(number, to_gbk_, key_) != text::ConversionProblem::kNone) {
    return std::nullopt;
  }
  return PackKey(key_);
}

}  // namespace movaro::python
