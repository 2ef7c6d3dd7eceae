#include "frontend/core/advanced_query.h"

#include "frontend/core/query.h"
#include "movaro.h"
#include "text/encoding.h"
#include "text/phone_number.h"

namespace telvane::core {

using movaro::text::AnswerFields;
using movaro::text::CutAnswer;
using movaro::text::FromGbk;
using movaro::text::kAreaCode;
using movaro::text::kCardType;
using movaro::text::kCity;
using movaro::text::kProvince;
using movaro::text::NormalizeMobileNumber;

std::string AdvancedResult(std::string_view prefix, const std::optional<AnswerFields>& fields) {
  // The box holds one line of 9-pt text. At 120 dpi, where the Song face is relatively wider
  // than at the other scales, that is 74 half-width characters with a margin of a few pixels.
  // The headings take 31, three single spaces and the name 5, which leaves 38 for a record's
  // place, area code and card type: the widest record takes them all (黑龙江哈尔滨市 0451,
  // 黑龙江联通校园亲情卡) once the place leaves out the word 省 (province), as people write it
  // (河南濮阳市). The typed number is not repeated, and the area code speaks for itself after
  // the place. The library holds places and card types only; no name is ever guessed.
  const std::string name = "姓名:无";
  if (!fields || (*fields)[kProvince].empty()) {
    return "手机号码归属地：未知 " + name + " 详细信息：号段" + std::string(prefix) +
           "不在号段表中";
  }
  const std::string province = FromGbk((*fields)[kProvince]);
  const std::string city = FromGbk((*fields)[kCity]);
  // A municipality is its own province and city, and is named once.
  std::string place = province;
  if (city != province) {
    constexpr std::string_view kProvinceWord = "省";
    if (place.ends_with(kProvinceWord)) place.resize(place.size() - kProvinceWord.size());
    place += city;
  }
  return "手机号码归属地：" + place + " " + FromGbk((*fields)[kAreaCode]) + " " + name +
         " 详细信息：" + FromGbk((*fields)[kCardType]);
}

std::string AdvancedQuery(LibraryBinding& library, std::string_view typed) {
  const std::optional<std::string> number = NormalizeMobileNumber(typed);
  if (!number) return "请输入11位手机号码：中国大陆的手机号码是以1开头的11位数字";

  // The number is ASCII, so it is its own GBK; the answer is cut while it is still GBK, whose
  // labels have one spelling, and only the fields are converted.
  const std::string buffer = QueryBuffer(library, *number);
  return AdvancedResult(std::string_view(*number).substr(0, MOVARO_KEY_LENGTH),
                        CutAnswer(TrimSpaces(buffer)));
}

}  // namespace telvane::core
