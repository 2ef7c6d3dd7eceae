/* Looks one number up through each export and says whether both gave the expected answer. */
#include <stdio.h>
#include <string.h>

#include "movaro.h"

/* The answer for 1300000 in GBK: 010, 北京市, 北京市 and 北京联通GSM卡. */
static const char kExpected[] = MOVARO_LABEL_AREA_CODE
    "010\r\n" MOVARO_LABEL_PROVINCE "\xB1\xB1\xBE\xA9\xCA\xD0\r\n" MOVARO_LABEL_CITY
    "\xB1\xB1\xBE\xA9\xCA\xD0\r\n" MOVARO_LABEL_CARD_TYPE
    "\xB1\xB1\xBE\xA9\xC1\xAA\xCD\xA8GSM\xBF\xA8\r\n";

int main(void) {
  char buffer[MOVARO_MAX_ANSWER + 1];
  memset(buffer, 0, sizeof buffer); /* zhm writes no NUL */
  zhm("13000001234", buffer);
  if (strcmp(buffer, kExpected) != 0 || strcmp(VFzhm("1300000"), kExpected) != 0) {
    fputs("consumer: unexpected answer for 1300000\n", stderr);
    return 1;
  }
  printf("consumer: Movaro %d.%d.%d answers 1300000\n", MOVARO_VERSION_MAJOR, MOVARO_VERSION_MINOR,
         MOVARO_VERSION_PATCH);
  return 0;
}
