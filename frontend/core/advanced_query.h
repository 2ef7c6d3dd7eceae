#ifndef MOVARO_FRONTEND_CORE_ADVANCED_QUERY_H_
#define MOVARO_FRONTEND_CORE_ADVANCED_QUERY_H_

#include <string>
#include <string_view>

#include "frontend/core/library_binding.h"

namespace telvane::core {

// The advanced window's initial result text: three headings, in UTF-8.
inline constexpr char kAnswerTemplate[] =
    "手机号码归属地：               姓名:                详细信息：";

// Returns the one-line result (UTF-8) of the advanced window's query for `typed` (UTF-8):
// the place, area code and card type of an 11-digit mobile number under the template's three
// headings, or a one-line hint when `typed` is not such a number (NormalizeMobileNumber).
// Throws BindError when the library cannot be bound.
std::string AdvancedQuery(LibraryBinding& library, std::string_view typed);

}  // namespace telvane::core

#endif  // MOVARO_FRONTEND_CORE_ADVANCED_QUERY_H_
