/* MovaroUtf8.dll as a Windows program binds it: loaded by full path from a folder of its own,
   its cdecl functions found by name. Usage: movaro_utf8_dll_test FOLDER BARE_FOLDER, where
   FOLDER holds MovaroUtf8.dll and the main edition's Movaro.dll, BARE_FOLDER MovaroUtf8.dll
   alone, and the program's own folder another edition's Movaro.dll, the one that a search by
   name would find first. Prints "N passed, M failed". */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "movaro_utf8.h"

typedef int(__cdecl* FindFunction)(const char* number, movaro_answer* answer);
typedef size_t(__cdecl* FindManyFunction)(const char* const* numbers, size_t count,
                                          movaro_answer* answers);

static int passed, failed;

static void Check(int ok, const char* what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    printf("FAIL: %s\n", what);
  }
}

static HMODULE Load(const char* folder) {
  char path[MAX_PATH];
  snprintf(path, sizeof path, "%s\\MovaroUtf8.dll", folder);
  return LoadLibraryA(path);
}

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  HMODULE library = Load(argv[1]);
  Check(library != NULL, "MovaroUtf8.dll loads from its folder");
  if (library == NULL) return 1;
  FindFunction find = (FindFunction)(void*)GetProcAddress(library, "movaro_find");
  FindManyFunction find_many = (FindManyFunction)(void*)GetProcAddress(library, "movaro_find_many");
  Check(find != NULL && find_many != NULL,
        "movaro_find and movaro_find_many are exported undecorated");
  if (find == NULL || find_many == NULL) return 1;

  movaro_answer answer;
  Check(find("+86 139-3939-0587", &answer) == 1, "+86 139-3939-0587 is found");
  Check(strcmp(answer.prefix, "1393939") == 0 && strcmp(answer.province, "河南省") == 0 &&
            strcmp(answer.card_type, "河南移动全球通卡") == 0 &&
            strcmp(answer.carrier, "移动") == 0,
        "+86 139-3939-0587 is answered in UTF-8");
  Check(find("１８９９９９９００００", &answer) == 1 && strcmp(answer.city, "乌鲁木齐") == 0,
        "full-width digits are read");
  Check(find("\xFF", &answer) == -1 && answer.prefix[0] == '\0', "invalid UTF-8 is unusable");
  /* 187 is a block of the all-blocks edition alone: the Movaro.dll beside MovaroUtf8.dll
     answers, not the one of the program's folder. */
  Check(find("18712345678", &answer) == 0 && strcmp(answer.prefix, "1871234") == 0,
        "the Movaro.dll of MovaroUtf8.dll's own folder answers");
  const char* numbers[] = {"13939390587", "130000", "1300000"};
  movaro_answer answers[3];
  Check(find_many(numbers, 3, answers) == 2 && strcmp(answers[2].city, "北京市") == 0,
        "movaro_find_many answers each number and counts the found");
  FreeLibrary(library);

  /* Without a Movaro.dll beside it, it binds none: not even the program's. */
  library = Load(argv[2]);
  find = library != NULL ? (FindFunction)(void*)GetProcAddress(library, "movaro_find") : NULL;
  Check(find != NULL && find("13939390587", &answer) == -1 && answer.prefix[0] == '\0',
        "without a Movaro.dll beside it every number is unusable");
  if (library != NULL) FreeLibrary(library);

  printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
