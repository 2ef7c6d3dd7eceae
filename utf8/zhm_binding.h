#ifndef MOVARO_UTF8_ZHM_BINDING_H_
#define MOVARO_UTF8_ZHM_BINDING_H_

#include "movaro.h"

// How the UTF-8 interface reaches Movaro's zhm. One implementation per platform: elsewhere the
// library is linked to libMovaro.so.1 as a needed library (zhm_binding_posix.cc); on Windows
// it loads Movaro.dll from its own folder by full path (zhm_binding_windows.cc).
namespace movaro::utf8 {

// zhm, with its calling convention.
using ZhmFunction = void(MOVARO_CALL*)(const char* number, char* buffer);

// Returns Movaro's zhm, or null when Movaro cannot be bound. Safe from many threads at once;
// the first call binds, and every later call returns what the first one found.
ZhmFunction BoundZhm();

}  // namespace movaro::utf8

#endif  // MOVARO_UTF8_ZHM_BINDING_H_
