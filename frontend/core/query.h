#ifndef MOVARO_FRONTEND_CORE_QUERY_H_
#define MOVARO_FRONTEND_CORE_QUERY_H_

#include <string>
#include <string_view>

#include "frontend/core/library_binding.h"

// The main window's query, without a toolkit: one zhm call into a fresh buffer of spaces, and
// the buffer read back as the answer box shows it.
namespace telvane::core {

// Bytes of the buffer that each zhm call of the front ends gets, all spaces before the call.
inline constexpr int kAnswerBufferSize = 100;

// The number that the main window's start-up call asks about.
inline constexpr char kStartupNumber[] = "139393905878";

// Asks zhm about `gbk_number` (up to its first NUL) with a fresh buffer of 100 spaces and
// returns all 100 bytes of the buffer afterwards: the answer's GBK bytes, then the spaces
// that it left. Throws BindError when the library cannot be bound.
std::string QueryBuffer(LibraryBinding& library, const std::string& gbk_number);

// Returns `text` without the spaces at both of its ends; CR and LF are no spaces, so an answer
// keeps the CR LF that ends its last line.
std::string_view TrimSpaces(std::string_view text);

// Asks zhm about `number` (UTF-8, exactly as typed, converted to GBK with "?" for what GBK
// lacks) with a fresh buffer of 100 spaces; returns the whole buffer read back as UTF-8 with
// the spaces at both ends removed, so an answer keeps the CR LF that ends its last line.
// Throws BindError when the library cannot be bound.
std::string QueryAnswer(LibraryBinding& library, std::string_view number);

}  // namespace telvane::core

#endif  // MOVARO_FRONTEND_CORE_QUERY_H_
