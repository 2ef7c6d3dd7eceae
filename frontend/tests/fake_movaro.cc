// A stand-in for the lookup library: exports zhm, records every number and buffer it is given,
// and writes a fixed answer for a few prefixes. Tests read the records through the
// fake_movaro_* exports.

#include <cstring>
#include <string>
#include <vector>

#include "movaro.h"

namespace {

// The numbers that zhm was called with, in order.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// The buffers that zhm was called with, up to their NUL, as they were before zhm wrote.
std::vector<std::string>& Buffers() {
  static std::vector<std::string> buffers;
  return buffers;
}

// GBK answers, as the real library gives them for these prefixes.
constexpr char kPuyang[] =
    "\xA1\xBE\xC7\xF8  \xBA\xC5\xA1\xBF"
    "0393\r\n"
    "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xA1\xA1\xBF\xBA\xD3\xC4\xCF\xCA\xA1\r\n"
    "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xD0\xA1\xBF\xE5\xA7\xD1\xF4\xCA\xD0\r\n"
    "\xA1\xBE\xC0\xE0  \xB1\xF0\xA1\xBF\xBA\xD3\xC4\xCF\xD2\xC6\xB6\xAF\xC8\xAB\xC7\xF2\xCD\xA8\xBF"
    "\xA8\r\n";
constexpr char kBeijing[] =
    "\xA1\xBE\xC7\xF8  \xBA\xC5\xA1\xBF"
    "010\r\n"
    "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xA1\xA1\xBF\xB1\xB1\xBE\xA9\xCA\xD0\r\n"
    "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xD0\xA1\xBF\xB1\xB1\xBE\xA9\xCA\xD0\r\n"
    "\xA1\xBE\xC0\xE0  \xB1\xF0\xA1\xBF\xB1\xB1\xBE\xA9\xC1\xAA\xCD\xA8GSM\xBF\xA8\r\n";
// The four labels with empty fields: a prefix that the table does not hold.
constexpr char kUnknown[] =
    "\xA1\xBE\xC7\xF8  \xBA\xC5\xA1\xBF\r\n"
    "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xA1\xA1\xBF\r\n"
    "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xD0\xA1\xBF\r\n"
    "\xA1\xBE\xC0\xE0  \xB1\xF0\xA1\xBF\r\n";

}  // namespace

extern "C" {

MOVARO_EXPORT void MOVARO_CALL zhm(const char* number, char* buffer) {
  const std::string n = number != nullptr ? number : "";
  Calls().push_back(n);
  Buffers().push_back(buffer);
  if (n.size() < MOVARO_KEY_LENGTH) return;
  const std::string key = n.substr(0, MOVARO_KEY_LENGTH);
  // Probes of the buffer rule: a character in the buffer's last two bytes, which only a
  // caller that reads back all 100 sees; and an answer that begins with a space and a tab.
  if (key == "1000098") {
    std::memcpy(buffer + 98, "\xBA\xD3", 2);  // 河
    return;
  }
  if (key == "1000001") {
    std::memcpy(buffer, " \tx\r\n", 5);
    return;
  }
  const char* answer = kUnknown;
  if (key == "1393939") answer = kPuyang;
  if (key == "1300000") answer = kBeijing;
  std::memcpy(buffer, answer, std::strlen(answer));
}

// Returns how many calls of zhm there have been.
MOVARO_EXPORT int fake_movaro_call_count() { return static_cast<int>(Calls().size()); }

// Returns the number given to the i-th call of zhm, counted from 0.
MOVARO_EXPORT const char* fake_movaro_call_number(int i) { return Calls().at(i).c_str(); }

// Returns the buffer given to the i-th call of zhm, counted from 0, as it was before the call.
MOVARO_EXPORT const char* fake_movaro_call_buffer(int i) { return Buffers().at(i).c_str(); }

// Forgets the calls recorded so far.
MOVARO_EXPORT void fake_movaro_reset() {
  Calls().clear();
  Buffers().clear();
}
}
