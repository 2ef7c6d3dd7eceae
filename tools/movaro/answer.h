#ifndef MOVARO_TOOLS_MOVARO_ANSWER_H_
#define MOVARO_TOOLS_MOVARO_ANSWER_H_

#include <array>
#include <optional>
#include <string_view>

namespace movaro::cli {

// The labels of the four answer lines in GBK, 10 bytes each: "【区  号】", "【所属省】",
// "【所属市】" and "【类  别】".
inline constexpr std::array<std::string_view, 4> kAnswerLabels = {
    "\xA1\xBE\xC7\xF8  \xBA\xC5\xA1\xBF", "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xA1\xA1\xBF",
    "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xD0\xA1\xBF", "\xA1\xBE\xC0\xE0  \xB1\xF0\xA1\xBF"};

// The fields of an answer in the order of its lines: area code, province, city, card type.
// All four are empty when the table does not hold the prefix.
using AnswerFields = std::array<std::string_view, 4>;

// Cuts the fields out of a four-line answer text (each line a label, a field and CR LF);
// returns nothing when the text is not of that form. The fields are views into answer.
std::optional<AnswerFields> CutAnswer(std::string_view answer);

}  // namespace movaro::cli

#endif  // MOVARO_TOOLS_MOVARO_ANSWER_H_
