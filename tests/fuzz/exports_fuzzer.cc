// Fuzzes zhm and VFzhm with arbitrary bytes as the number. For every input both exports
// must give the literal lookup's answer byte for byte,
// zhm must write no byte behind the answer (nor past MOVARO_MAX_ANSWER), the number must
// stay as it was, and only the last answer of VFzhm may stay allocated. Any breach aborts,
// and libFuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lookup/exports.h"
#include "lookup/library.h"
#include "lookup/library_text.h"
#include "lookup/table.h"
#include "lookup/testing/counting_allocator.h"
#include "lookup/testing/literal_lookup.h"

namespace movaro {
namespace {

constexpr unsigned char kCanary = 0xA5;

// Blocks that the attach step leaves allocated: the table text and whatever it keeps.
long attached_blocks = 0;

// Ends the run as a finding when `holds` is false.
void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "exports fuzzer: %s\n", what);
  std::abort();
}

// Returns the answer of the literal lookup, which both exports must reproduce.
std::string ReferenceAnswer(const char* number) { return testing::LiteralAnswer(number).get(); }

// Checks zhm and VFzhm on `number` against the reference lookup.
void CheckExports(const char* number) {
  const std::string expected = ReferenceAnswer(number);
  Require(expected.size() <= MOVARO_MAX_ANSWER, "answer longer than MOVARO_MAX_ANSWER");

  // A block of exactly MOVARO_MAX_ANSWER bytes, so that AddressSanitizer reports any
  // write past it; the canary shows writes behind the answer inside it.
  std::vector<unsigned char> buffer(MOVARO_MAX_ANSWER, kCanary);
  zhm(number, reinterpret_cast<char*>(buffer.data()));
  Require(std::memcmp(buffer.data(), expected.data(), expected.size()) == 0,
          "zhm wrote another answer than the reference lookup");
  for (std::size_t i = expected.size(); i < buffer.size(); ++i) {
    Require(buffer[i] == kCanary, "zhm wrote behind the answer");
  }

  const char* answer = VFzhm(number);
  Require(answer != nullptr, "VFzhm returned null");
  Require(answer == expected, "VFzhm returned another answer than the reference lookup");
  Require(!expected.empty() || answer == kEmptyText, "empty answer is not the shared empty text");

  // The previous answer as the next number: VFzhm may release it only after its lookup.
  const std::string expected_again = ReferenceAnswer(answer);
  answer = VFzhm(answer);
  Require(answer == expected_again, "VFzhm of its previous answer differs from the reference");

  const long last_answer_blocks = answer != kEmptyText ? 1 : 0;
  Require(testing::CountingAllocator::live() == attached_blocks + last_answer_blocks,
          "a call left a block allocated besides the last answer");
}

}  // namespace
}  // namespace movaro

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The fuzzer's own image stands for the library's, as in the library's tests.
  movaro::AttachLibrary(movaro::kEmptyText);
  movaro::attached_blocks = movaro::testing::CountingAllocator::live();
  std::fprintf(stderr, "exports fuzzer: table text of %zu bytes\n",
               movaro::Length(movaro::TableText()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The number is a NUL-terminated text in a block of its own, so that reading past its
  // NUL is a finding; a NUL among the bytes ends the text early, as it would for a caller.
  std::vector<char> number(data, data + size);
  number.push_back('\0');
  const std::vector<char> original = number;

  movaro::CheckExports(number.data());
  movaro::Require(number == original, "an export changed the caller's number");
  return 0;
}
