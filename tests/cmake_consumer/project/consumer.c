/* Looks one number up through each export of Movaro and of its UTF-8 interface and says whether
   all gave the expected answer. */
#include <stdio.h>
#include <string.h>

#include "movaro.h"
#include "movaro_utf8.h"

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
  movaro_answer answer;
  /* 北京联通GSM卡 and 联通 in UTF-8. */
  if (movaro_find("+86 130-0000-1234", &answer) != 1 ||
      strcmp(answer.card_type, "\xE5\x8C\x97\xE4\xBA\xAC\xE8\x81\x94\xE9\x80\x9AGSM\xE5\x8D\xA1") !=
          0 ||
      strcmp(answer.carrier, "\xE8\x81\x94\xE9\x80\x9A") != 0) {
    fputs("consumer: unexpected UTF-8 answer for +86 130-0000-1234\n", stderr);
    return 1;
  }
  printf("consumer: Movaro %d.%d.%d answers 1300000\n", MOVARO_VERSION_MAJOR, MOVARO_VERSION_MINOR,
         MOVARO_VERSION_PATCH);
  return 0;
}
