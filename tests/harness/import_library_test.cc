// Links Movaro.dll through its import library and movaro.h, as a C or C++ program that
// does not bind at run time would, and runs the shared answer cases through both exports.

#include <cstring>
#include <string>

#include "lookup/testing/answer_cases.h"
#include "movaro.h"
#include "tests/harness/tally.h"

int main() {
  movaro::harness::Tally tally;
  tally.Group("zhm and VFzhm through the import library");
  for (const auto& c : movaro::testing::kAnswerCases) {
    const std::string answer = movaro::testing::ExpectedAnswer(c);
    char buffer[MOVARO_MAX_ANSWER + 1] = {};
    zhm(c.number, buffer);
    tally.Check(buffer == answer, "zhm " + movaro::harness::Printable(c.number));
    tally.Check(VFzhm(c.number) == answer, "VFzhm " + movaro::harness::Printable(c.number));
  }
  return tally.Finish();
}
