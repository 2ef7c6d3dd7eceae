/* Loads a built Movaro library by path and writes, for each prefix on standard input (one
 * a line), the record that its answer gives, in the table's own format:
 * "prefix,area_code,province,city,card_type" and CR LF. A table's prefixes given in order
 * therefore give back the table byte for byte when the library answers every row as the
 * table has it.
 * Usage: answer_records LIBRARY < PREFIXES */

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "movaro.h"

typedef const char*(MOVARO_CALL* AnswerFunction)(const char*);

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: answer_records LIBRARY < PREFIXES\n");
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) {
    fprintf(stderr, "answer_records: %s\n", dlerror());
    return 1;
  }
  AnswerFunction answer_of = (AnswerFunction)dlsym(library, "VFzhm");
  if (answer_of == NULL) {
    fprintf(stderr, "answer_records: no VFzhm in %s\n", argv[1]);
    return 1;
  }
  char prefix[64];
  while (fgets(prefix, sizeof prefix, stdin) != NULL) {
    prefix[strcspn(prefix, "\r\n")] = '\0';
    if (prefix[0] == '\0') continue;
    /* Four lines, each a label of MOVARO_LABEL_LENGTH bytes, the field and CR LF. */
    const char* line = answer_of(prefix);
    fputs(prefix, stdout);
    for (int field = 0; field < 4; ++field) {
      const char* end = strstr(line, "\r\n");
      if (end == NULL || end - line < MOVARO_LABEL_LENGTH) {
        fprintf(stderr, "answer_records: the answer for %s is not four labelled lines\n", prefix);
        return 1;
      }
      fputc(',', stdout);
      fwrite(line + MOVARO_LABEL_LENGTH, 1, (size_t)(end - line - MOVARO_LABEL_LENGTH), stdout);
      line = end + 2;
    }
    fputs("\r\n", stdout);
  }
  dlclose(library);
  return 0;
}
