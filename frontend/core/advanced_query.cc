#include "frontend/core/advanced_query.h"

#include "frontend/core/query.h"
#include "movaro.h"
#include "text/answer.h"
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

std::string AdvancedQuery(LibraryBinding& library, std::string_view typed) {
  const std::optional<std::string> number = NormalizeMobileNumber(typed);
  if (!number) return "请输入11位手机号码：中国大陆的手机号码是以1开头的11位数字";

  // The number is ASCII, so it is its own GBK; the answer is cut while it is still GBK, whose
  // labels have one spelling, and only the fields are converted.
  const std::string buffer = QueryBuffer(library, *number);
  const std::optional<AnswerFields> fields = CutAnswer(TrimSpaces(buffer));

  // The library holds places and card types only; no name is ever guessed. Single spaces
  // keep the place, the area code and the card type within the one-line box.
  const std::string prefix = number->substr(0, MOVARO_KEY_LENGTH);
  const std::string name = "姓名:无记录";
  if (!fields || (*fields)[kProvince].empty()) {
    return "手机号码归属地：未知 " + name + " 详细信息：号段" + prefix + "不在号段表中";
  }
  const std::string province = FromGbk((*fields)[kProvince]);
  const std::string city = FromGbk((*fields)[kCity]);
  // A municipality is its own province and city, and is named once.
  const std::string place = city == province ? province : province + city;
  return "手机号码归属地：" + place + " 区号" + FromGbk((*fields)[kAreaCode]) + " " + name +
         " 详细信息：" + FromGbk((*fields)[kCardType]) + " 号段" + prefix;
}

}  // namespace telvane::core
