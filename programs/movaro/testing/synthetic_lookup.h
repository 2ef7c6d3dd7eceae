// A lookup of the tests' own, which answers every key.
#ifndef MOVARO_PROGRAMS_MOVARO_TESTING_SYNTHETIC_LOOKUP_H_
#define MOVARO_PROGRAMS_MOVARO_TESTING_SYNTHETIC_LOOKUP_H_

#include <cstddef>
#include <cstring>
#include <string>

#include "movaro.h"

namespace movaro::tool::testing {

// A lookup of zhm's form whose answers depend on the key alone, not on any table: some
// thousands of distinct answers of the table's shape (GBK fields, two- to four-digit area
// codes, some with empty fields), so that a test of the output's bytes holds whichever table
// the build embeds.
inline void MOVARO_CALL SyntheticLookup(const char* number, char* buffer) {
  if (number == nullptr || std::strlen(number) < MOVARO_KEY_LENGTH) return;
  // Province, city and card type: 河南省 濮阳市 河南移动全球通卡, 北京市 北京市 北京联通GSM卡,
  // 新疆 乌鲁木齐 新疆电信CDMA卡.
  static const char* const kPlaces[][3] = {
      {"\xBA\xD3\xC4\xCF\xCA\xA1", "\xE5\xA7\xD1\xF4\xCA\xD0",
       "\xBA\xD3\xC4\xCF\xD2\xC6\xB6\xAF\xC8\xAB\xC7\xF2\xCD\xA8\xBF\xA8"},
      {"\xB1\xB1\xBE\xA9\xCA\xD0", "\xB1\xB1\xBE\xA9\xCA\xD0",
       "\xB1\xB1\xBE\xA9\xC1\xAA\xCD\xA8GSM\xBF\xA8"},
      {"\xD0\xC2\xBD\xAE", "\xCE\xDA\xC2\xB3\xC4\xBE\xC6\xEB",
       "\xD0\xC2\xBD\xAE\xB5\xE7\xD0\xC5"
       "CDMA\xBF\xA8"},
  };
  unsigned value = 0;
  for (std::size_t i = 0; i < MOVARO_KEY_LENGTH; ++i) {
    value = value * 31 + static_cast<unsigned char>(number[i]);
  }
  std::string answer;
  const bool found = value % 17 != 0;
  const char* const* place = kPlaces[(value / 1000) % 3];
  answer += MOVARO_LABEL_AREA_CODE;
  if (found) answer += "0" + std::to_string(value % (value % 5 == 0 ? 100 : 1000));
  answer += "\r\n" MOVARO_LABEL_PROVINCE;
  if (found) answer += place[0];
  answer += "\r\n" MOVARO_LABEL_CITY;
  if (found) answer += place[1];
  answer += "\r\n" MOVARO_LABEL_CARD_TYPE;
  if (found) answer += place[2];
  answer += "\r\n";
  std::memcpy(buffer, answer.data(), answer.size());
}

}  // namespace movaro::tool::testing

#endif  // MOVARO_PROGRAMS_MOVARO_TESTING_SYNTHETIC_LOOKUP_H_
