// A stand-in for the Movaro library with the same two exports and answers of the same form,
// found in no time: run the movaro binary on it (LD_PRELOAD) to measure what the tool itself
// costs, apart from the lookups.

#include <cstring>

#include "movaro.h"

namespace {

// Answers of a few lengths and characters, in GBK: chosen by a number's seventh byte.
const char* const kAnswers[] = {
    MOVARO_LABEL_AREA_CODE "0393\r\n" MOVARO_LABEL_PROVINCE
                           "\xBA\xD3\xC4\xCF\xCA\xA1\r\n" MOVARO_LABEL_CITY
                           "\xE5\xA7\xD1\xF4\xCA\xD0\r\n" MOVARO_LABEL_CARD_TYPE
                           "\xBA\xD3\xC4\xCF\xD2\xC6\xB6\xAF\xC8\xAB\xC7\xF2\xCD\xA8\xBF\xA8\r\n",
    MOVARO_LABEL_AREA_CODE "010\r\n" MOVARO_LABEL_PROVINCE
                           "\xB1\xB1\xBE\xA9\xCA\xD0\r\n" MOVARO_LABEL_CITY
                           "\xB1\xB1\xBE\xA9\xCA\xD0\r\n" MOVARO_LABEL_CARD_TYPE
                           "\xB1\xB1\xBE\xA9\xC1\xAA\xCD\xA8GSM\xBF\xA8\r\n",
    MOVARO_LABEL_AREA_CODE "0991\r\n" MOVARO_LABEL_PROVINCE "\xD0\xC2\xBD\xAE\r\n" MOVARO_LABEL_CITY
                           "\xCE\xDA\xC2\xB3\xC4\xBE\xC6\xEB\r\n" MOVARO_LABEL_CARD_TYPE
                           "\xD0\xC2\xBD\xAE\xB5\xE7\xD0\xC5"
                           "CDMA\xBF\xA8\r\n",
    MOVARO_LABEL_AREA_CODE "\r\n" MOVARO_LABEL_PROVINCE "\r\n" MOVARO_LABEL_CITY
                           "\r\n" MOVARO_LABEL_CARD_TYPE "\r\n",
};

const char* Answer(const char* number) {
  if (number == nullptr || std::strlen(number) < MOVARO_KEY_LENGTH) return "";
  return kAnswers[static_cast<unsigned char>(number[6]) % (sizeof kAnswers / sizeof *kAnswers)];
}

}  // namespace

extern "C" {

MOVARO_EXPORT void MOVARO_CALL zhm(const char* number, char* buffer) {
  if (buffer == nullptr) return;
  const char* answer = Answer(number);
  std::memcpy(buffer, answer, std::strlen(answer));
}

MOVARO_EXPORT const char* MOVARO_CALL VFzhm(const char* number) { return Answer(number); }

}  // extern "C"
