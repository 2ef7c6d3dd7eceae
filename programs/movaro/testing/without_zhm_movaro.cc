// A library under the lookup library's file name that lacks zhm, as a wrong or old build would.

#include "movaro.h"

extern "C" MOVARO_EXPORT const char* MOVARO_CALL VFzhm(const char*) { return ""; }
