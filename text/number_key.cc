#include "text/number_key.h"

#include <optional>

#include "text/phone_number.h"

namespace movaro::text {

const char* NumberBytesProblem(std::string_view number) {
  if (number.size() > kMaxNumberLength) return kLongerThanMax;
  if (number.find('\0') != std::string_view::npos) return "holds a NUL byte";
  return nullptr;
}

const char* DescribeKeyProblem(ConversionProblem problem) {
  switch (problem) {
    case ConversionProblem::kNone:
      return nullptr;
    case ConversionProblem::kInvalidInput:
      return "not valid UTF-8";
    case ConversionProblem::kUnencodable:
      return "holds a character that GBK cannot encode";
  }
  return nullptr;
}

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
