// A stranger's Movaro.dll: a library under the lookup library's file name whose zhm answers
// every number with the area code 9999, so that a test sees at once which library answered.

#include <cstring>

#include "movaro.h"

extern "C" MOVARO_EXPORT void MOVARO_CALL zhm(const char*, char* buffer) {
  // 【区  号】9999, 【所属省】, 【所属市】, 【类  别】, each ended by CR LF, in GBK.
  static const char kAnswer[] =
      "\xA1\xBE\xC7\xF8  \xBA\xC5\xA1\xBF"
      "9999\r\n"
      "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xA1\xA1\xBF\r\n"
      "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xD0\xA1\xBF\r\n"
      "\xA1\xBE\xC0\xE0  \xB1\xF0\xA1\xBF\r\n";
  std::memcpy(buffer, kAnswer, sizeof kAnswer - 1);
}

extern "C" MOVARO_EXPORT const char* MOVARO_CALL VFzhm(const char*) { return ""; }
