#include "text/carrier.h"

#include <array>
#include <cstddef>

namespace movaro::text {
namespace {

struct Word {
  std::string_view utf8;
  std::string_view gbk;
};

// 移动, 联通, 电信, 广电.
constexpr std::array<Word, 4> kCarrierWords = {{
    {"\xE7\xA7\xBB\xE5\x8A\xA8", "\xD2\xC6\xB6\xAF"},
    {"\xE8\x81\x94\xE9\x80\x9A", "\xC1\xAA\xCD\xA8"},
    {"\xE7\x94\xB5\xE4\xBF\xA1", "\xB5\xE7\xD0\xC5"},
    {"\xE5\xB9\xBF\xE7\x94\xB5", "\xB9\xE3\xB5\xE7"},
}};

// Returns the length of the character that begins `text`: in GBK a byte below 0x80 stands
// alone and any other begins a pair; in UTF-8 a search for a whole word cannot match inside
// another character, so every byte may begin one.
std::size_t StepOf(std::string_view text, Charset charset) {
  if (charset == Charset::kGbk && static_cast<unsigned char>(text[0]) >= 0x80 && text.size() > 1)
    return 2;
  return 1;
}

}  // namespace

std::string_view CarrierWord(std::string_view card_type, Charset charset) {
  for (std::string_view rest = card_type; !rest.empty();
       rest.remove_prefix(StepOf(rest, charset))) {
    for (const Word& word : kCarrierWords) {
      const std::string_view w = charset == Charset::kGbk ? word.gbk : word.utf8;
      if (rest.starts_with(w)) return w;
    }
  }
  return {};
}

}  // namespace movaro::text
