#include "tests/harness/differential_sample.h"

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/key_index.h"
#include "lookup/library.h"
#include "lookup/table.h"
#include "lookup/testing/literal_lookup.h"

namespace movaro::harness {
namespace {

constexpr std::size_t kBufferSize = 100;
constexpr std::size_t kRecordStep = 500;
constexpr int kCutKeys = 150;
constexpr int kAlteredKeys = 50;
constexpr int kAbsentKeys = 40;

// Returns the numbers of the sample, cut from `table`, the same on every run.
std::vector<std::string> SampleNumbers(std::string_view table) {
  std::mt19937 random(20261218);
  const auto below = [&random](std::size_t bound) { return random() % bound; };
  std::vector<std::string> numbers;
  std::size_t line = 0;
  for (std::size_t at = 0; at + kKeyLength <= table.size(); ++line) {
    if (line % kRecordStep == 0) numbers.push_back(std::string(table.substr(at, kKeyLength)));
    at = table.find('\n', at);
    if (at == std::string_view::npos) break;
    ++at;
  }
  for (int i = 0; i < kAbsentKeys; ++i) {
    numbers.push_back(std::to_string(140000000 + below(10000000)));  // blocks 140 to 149
  }
  const auto cut = [&] {
    return std::string(table.substr(below(table.size() - kKeyLength + 1), kKeyLength));
  };
  for (int i = 0; i < kCutKeys; ++i) numbers.push_back(cut());
  // Keys whose window ends near its line's CR LF, at the last bytes that the masks cover.
  for (int i = 0; i < kCutKeys; ++i) {
    const std::size_t line_end = table.find('\r', below(table.size() - 60) + 60);
    if (line_end == std::string_view::npos) continue;
    const std::size_t at = line_end - 30 - below(kWindowLength - 30);
    numbers.push_back(std::string(table.substr(at, kKeyLength)));
  }
  for (int i = 0; i < kAlteredKeys; ++i) {
    std::string lead = cut();
    lead[kKeyLength - 1] = static_cast<char>(0x80 + below(128));
    numbers.push_back(lead);
    std::string separator = cut();
    separator[below(kKeyLength)] = "\r\n,"[below(3)];
    numbers.push_back(separator);
  }
  return numbers;
}

}  // namespace

void CheckDifferentialSample(Tally& tally, const BoundLibrary& library) {
  AttachLibrary(GetModuleHandleA(nullptr));
  if (!tally.Check(TableText() != nullptr && TableTextIndex() != nullptr,
                   "the harness's own table text and key index")) {
    UnloadLibrary();
    return;
  }
  const std::vector<std::string> numbers =
      SampleNumbers(std::string_view(TableText(), TableTextLength()));
  for (const std::string& number : numbers) {
    const Text literal = testing::LiteralAnswer(number.c_str());
    const std::string expected = literal.get();
    char buffer[kBufferSize];
    std::memset(buffer, ' ', sizeof buffer);
    library.zhm(number.c_str(), buffer);
    tally.Check(
        std::string(buffer, sizeof buffer) ==
            expected + std::string(kBufferSize - expected.size(), ' '),
        "zhm \"" + Printable(number) + "\" wrote " + Printable(std::string(buffer, sizeof buffer)));
    const char* answer = library.vfzhm(number.c_str());
    tally.Check(answer != nullptr && expected == answer,
                "VFzhm \"" + Printable(number) + "\" returned " +
                    (answer != nullptr ? Printable(answer) : "null"));
  }
  std::printf("%u numbers against the literal lookup\n", static_cast<unsigned>(numbers.size()));
  UnloadLibrary();
}

}  // namespace movaro::harness
