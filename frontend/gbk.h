#ifndef MOVARO_FRONTEND_GBK_H_
#define MOVARO_FRONTEND_GBK_H_

#include <QString>
#include <string>
#include <string_view>

namespace movaro::telvane {

// Returns text in GBK (code page 936). A character that GBK cannot hold becomes one "?", as
// the ANSI conversion of Windows does.
std::string ToGbk(const QString& text);

// Returns the GBK bytes as Unicode. A byte sequence that is not GBK becomes one "?" per byte.
QString FromGbk(std::string_view bytes);

}  // namespace movaro::telvane

#endif  // MOVARO_FRONTEND_GBK_H_
