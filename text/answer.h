#ifndef MOVARO_TEXT_ANSWER_H_
#define MOVARO_TEXT_ANSWER_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "movaro.h"

// The answer of zhm cut into its four fields: the labels that begin its lines, and the
// fields between them.
namespace movaro::text {

// The labels of the answer's four lines in GBK, in the order of the lines.
inline constexpr std::array<std::string_view, 4> kAnswerLabels = {
    std::string_view(MOVARO_LABEL_AREA_CODE, MOVARO_LABEL_LENGTH),
    std::string_view(MOVARO_LABEL_PROVINCE, MOVARO_LABEL_LENGTH),
    std::string_view(MOVARO_LABEL_CITY, MOVARO_LABEL_LENGTH),
    std::string_view(MOVARO_LABEL_CARD_TYPE, MOVARO_LABEL_LENGTH)};

// Index of each field in AnswerFields.
inline constexpr std::size_t kAreaCode = 0;
inline constexpr std::size_t kProvince = 1;
inline constexpr std::size_t kCity = 2;
inline constexpr std::size_t kCardType = 3;

// The fields of an answer in the order of its lines: area code, province, city, card type.
// All four are empty when the table does not hold the prefix.
using AnswerFields = std::array<std::string_view, 4>;

// Cuts the fields out of a GBK answer text of four lines (each a label, a field and CR LF);
// returns nothing when `answer` is not of that form. The fields are views into `answer`.
std::optional<AnswerFields> CutAnswer(std::string_view answer);

}  // namespace movaro::text

#endif  // MOVARO_TEXT_ANSWER_H_
