#include "text/number_key.h"

#include <optional>

#include "text/phone_number.h"

namespace movaro::text {

ConversionProblem MakeNumberKey(std::string_view number, const Converter& to_gbk,
                                std::string& key) {
  if (IsBareMobileNumber(number)) {
    key.assign(number);
    return ConversionProblem::kNone;
  }
  if (std::optional<std::string> bare = NormalizeMobileNumber(number)) {
    key = std::move(*bare);
    return ConversionProblem::kNone;
  }
  key.clear();
  return to_gbk.Append(number, key);
}

}  // namespace movaro::text
