/* Prints where each number given was issued: the columns of movaro --format=tsv, and the
   carrier. Build: cc find.c $(pkg-config --cflags --libs movaro-utf8) -o find */
#include <movaro_utf8.h>
#include <stdio.h>

int main(int argc, char** argv) {
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    movaro_answer a;
    if (movaro_find(argv[i], &a) < 0) {
      fprintf(stderr, "find: unusable number: %s\n", argv[i]);
      status = 1;
    }
    printf("%s\t%s\t%s\t%s\t%s\t%s\t%s\n", argv[i], a.prefix, a.area_code, a.province, a.city,
           a.card_type, a.carrier);
  }
  return status;
}
