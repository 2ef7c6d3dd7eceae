#ifndef MOVARO_FRONTEND_CORE_ADVANCED_QUERY_H_
#define MOVARO_FRONTEND_CORE_ADVANCED_QUERY_H_

#include <optional>
#include <string>
#include <string_view>

#include "frontend/core/library_binding.h"
#include "text/answer.h"

// The advanced window's query, without a toolkit: a number as people write it, made bare and
// answered as one line under the window's three headings.
namespace telvane::core {

// The advanced window's initial result text: three headings, in UTF-8.
inline constexpr char kAnswerTemplate[] =
    "手机号码归属地：               姓名:                详细信息：";

// Returns the one-line result (UTF-8) under the template's three headings for a number whose
// search key is `prefix`, from `fields`, the GBK fields of the library's answer (nothing, or
// an empty province, when the table does not hold the prefix). The place, the area code, the
// card type and the headings fit the window's box for every record of the table.
std::string AdvancedResult(std::string_view prefix,
                           const std::optional<movaro::text::AnswerFields>& fields);

// Returns the one-line result (UTF-8) of the advanced window's query for `typed` (UTF-8):
// AdvancedResult for an 11-digit mobile number, or a one-line hint when `typed` is not such a
// number (NormalizeMobileNumber). Throws BindError when the library cannot be bound.
std::string AdvancedQuery(LibraryBinding& library, std::string_view typed);

}  // namespace telvane::core

#endif  // MOVARO_FRONTEND_CORE_ADVANCED_QUERY_H_
