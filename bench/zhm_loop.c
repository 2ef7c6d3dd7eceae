/* The plain C floor of bench/throughput.sh: reads numbers from standard input, one a line,
   looks each up with zhm and writes the line, a tab and the answer's bytes as they come, with
   no normalising, no checks and no conversion. What the movaro tool does beyond it is its own
   cost. */

#include <stdio.h>
#include <string.h>

#include "movaro.h"

int main(void) {
  /* Lines of numbers are far shorter; a longer one is looked up by its first bytes. */
  char line[1024];
  char answer[MOVARO_MAX_ANSWER + 1];
  while (fgets(line, sizeof line, stdin) != NULL) {
    line[strcspn(line, "\r\n")] = '\0';
    memset(answer, 0, sizeof answer);
    zhm(line, answer);
    fputs(line, stdout);
    putchar('\t');
    fputs(answer, stdout);
    putchar('\n');
  }
  return ferror(stdout) || fflush(stdout) != 0;
}
