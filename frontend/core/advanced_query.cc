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
  // The box holds one line of 9-pt text, 481 pixels at 96 dpi: 80 half-width characters, of
  // which the headings take 31. The longest place (黑龙江省齐齐哈尔市), a four-digit area code
  // and the longest card type (广东移动一卡双号副号卡) take 44, whichever record joins them,
  // which leaves 5 for three single spaces. At 120 dpi the Song face is relatively wider, and
  // a character more than that would not fit. The typed number is not repeated, the area code
  // speaks for itself after the place, and the name is left empty: the library holds places
  // and card types only, and no name is ever guessed.
  const std::string name = "姓名:";
  if (!fields || (*fields)[kProvince].empty()) {
    return "手机号码归属地：未知 " + name + " 详细信息：号段" + std::string(prefix) +
           "不在号段表中";
  }
  const std::string province = FromGbk((*fields)[kProvince]);
  const std::string city = FromGbk((*fields)[kCity]);
  // A municipality is its own province and city, and is named once.
  const std::string place = city == province ? province : province + city;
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
