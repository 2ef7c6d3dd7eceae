#ifndef MOVARO_FRONTEND_ADVANCED_QUERY_H_
#define MOVARO_FRONTEND_ADVANCED_QUERY_H_

#include <QString>

#include "frontend/library_binding.h"

namespace movaro::telvane {

// Returns typed as a bare number: full-width forms folded to ASCII, spaces and hyphens
// dropped, and a leading +86, 0086 or 86 in front of an 11-digit number removed.
QString NormalizeMobileNumber(const QString& typed);

// Returns the one-line result of the advanced window's query for typed: the place and the
// card type of an 11-digit mobile number under the window's three headings, or a line that
// says what is wrong with the input. Throws BindError when the library cannot be bound.
QString AdvancedQuery(LibraryBinding& library, const QString& typed);

}  // namespace movaro::telvane

#endif  // MOVARO_FRONTEND_ADVANCED_QUERY_H_
