#ifndef MOVARO_FRONTEND_QUERY_H_
#define MOVARO_FRONTEND_QUERY_H_

#include <QString>

#include "frontend/library_binding.h"

namespace movaro::telvane {

// Bytes of the buffer that each zhm call gets, all spaces before the call.
inline constexpr int kAnswerBufferSize = 100;

// Asks zhm about number, exactly as typed, with a fresh buffer of spaces; returns the whole
// buffer read back as Unicode with the spaces at both ends removed. Throws BindError when the
// library cannot be bound.
QString QueryAnswer(LibraryBinding& library, const QString& number);

}  // namespace movaro::telvane

#endif  // MOVARO_FRONTEND_QUERY_H_
