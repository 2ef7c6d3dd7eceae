/* Drives the shared library as a caller that the project does not know would: loads it by
   path, calls both exports with ordinary and hostile numbers, unloads it, and does so
   again. Run under valgrind (or AddressSanitizer), it proves that the attach and unload
   steps of the real library leave nothing allocated and that no call writes behind its
   answer.
   Usage: movaro_library_driver <path of libMovaro.so> */

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "movaro.h"

typedef void (*ZhmFunction)(const char* number, char* buffer);
typedef const char* (*VFzhmFunction)(const char* number);

enum { kBufferSize = 100, kLoads = 3 };

static const char* const kNumbers[] = {
    "1300000",
    "139393905878",
    "1899999",
    "1540000",
    "",
    "130000",
    "00000,0 more",
    ",010,\xB1\xB1",
    "\xB1\xB1\xBE\xA9\xCA\xD0,",
    "123456\xB1\xB1",
    "\xFF\xFF\xFF\xFF\xFF\xFF\xFF",
};

static int failures = 0;

static void Fail(const char* what, const char* number) {
  fprintf(stderr, "library driver: %s for number \"%s\"\n", what, number);
  ++failures;
}

/* zhm and VFzhm must give the same answer, zhm without writing behind it. */
static void Query(ZhmFunction zhm_function, VFzhmFunction vfzhm_function, const char* number) {
  /* VFzhm may release `number` when it is the previous answer: keep it for messages. */
  char shown[kBufferSize];
  snprintf(shown, sizeof shown, "%s", number != NULL ? number : "(null)");
  char buffer[kBufferSize];
  memset(buffer, ' ', sizeof buffer);
  zhm_function(number, buffer);
  const char* answer = vfzhm_function(number);
  if (answer == NULL) {
    Fail("VFzhm returned null", shown);
    return;
  }
  const size_t length = strlen(answer);
  if (length > MOVARO_MAX_ANSWER) Fail("answer longer than MOVARO_MAX_ANSWER", shown);
  if (length > 0 && memcmp(buffer, answer, length) != 0) Fail("zhm and VFzhm differ", shown);
  for (size_t i = length; i < sizeof buffer; ++i) {
    if (buffer[i] != ' ') {
      Fail("zhm wrote behind the answer", shown);
      break;
    }
  }
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: movaro_library_driver LIBRARY\n");
    return 2;
  }
  for (int load = 0; load < kLoads; ++load) {
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
      fprintf(stderr, "library driver: %s\n", dlerror());
      return 1;
    }
    ZhmFunction zhm_function = (ZhmFunction)dlsym(library, "zhm");
    VFzhmFunction vfzhm_function = (VFzhmFunction)dlsym(library, "VFzhm");
    if (zhm_function == NULL || vfzhm_function == NULL) {
      fprintf(stderr, "library driver: %s lacks zhm or VFzhm\n", argv[1]);
      return 1;
    }
    for (size_t i = 0; i < sizeof kNumbers / sizeof kNumbers[0]; ++i) {
      Query(zhm_function, vfzhm_function, kNumbers[i]);
    }
    Query(zhm_function, vfzhm_function, NULL);
    /* The previous answer as the next number: released only after its lookup. */
    Query(zhm_function, vfzhm_function, vfzhm_function("1300000"));
    dlclose(library);
  }
  return failures == 0 ? 0 : 1;
}
