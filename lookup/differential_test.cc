// The exports against the literal lookup: every seven-digit key, several hundred thousand
// seeded inputs that are hard for the search, and small tables without a key index. Zero
// differences in the bytes that zhm writes and in the answers of VFzhm.
//
// The literal search takes milliseconds per key over the shipped table, so there the
// expected answer is cut by the literal text operations at the position that one scan by
// characters over the table finds for all keys of a test at once; a sample of every test
// also runs the literal lookup itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lookup/exports.h"
#include "lookup/search.h"
#include "lookup/table.h"
#include "lookup/testing/answer_cases.h"
#include "lookup/testing/library_environment.h"
#include "lookup/testing/literal_lookup.h"
#include "lookup/testing/reference_scan.h"
#include "lookup/testing/test_bytes.h"

namespace movaro {
namespace {

constexpr std::size_t kBufferSize = 100;
constexpr char kFill = '\x5A';
constexpr int kHardInputsPerTest = 50000;
constexpr int kLiteralSample = 12;

// Returns the buffer of 100 bytes of kFill after zhm wrote `number` into it.
std::string ZhmBuffer(const char* number) {
  return testing::ZhmInto(zhm, number, kFill, kBufferSize);
}

// Returns the buffer that the answer `answer` leaves behind.
std::string ExpectedBuffer(const std::string& answer) {
  return answer + std::string(kBufferSize - answer.size(), kFill);
}

using testing::Printable;

// Keeps the count of differences and the first few of them.
class Differences {
 public:
  void Check(const std::string& number, const std::string& what, const std::string& expected,
             const std::string& actual) {
    if (expected == actual) return;
    if (++count_ <= 5) {
      report_ += Printable(number) + " (" + what + "):\n  expected " + Printable(expected) +
                 "\n  actual   " + Printable(actual) + "\n";
    }
  }
  long count() const { return count_; }
  const std::string& report() const { return report_; }

 private:
  long count_ = 0;
  std::string report_;
};

class DifferentialTest : public testing::AttachedLibraryTest {
 protected:
  void SetUp() override {
    ASSERT_NE(TableTextIndex(), nullptr) << "the table text has no key index: nothing to compare";
    table_ = std::string_view(TableText(), TableTextLength());
  }

  // Expects both exports to answer each number exactly as the literal lookup does.
  void ExpectSameAnswers(const std::vector<std::string>& numbers) {
    const auto positions = testing::FirstPositions(table_, numbers);
    Differences differences;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const std::string& number = numbers[i];
      const Text literal = AnswerAt(positions.at(testing::PackKey(number.data())));
      differences.Check(number, "zhm", ExpectedBuffer(literal.get()), ZhmBuffer(number.c_str()));
      if (i % 8 == 0) differences.Check(number, "VFzhm", literal.get(), VFzhm(number.c_str()));
    }
    // The reference scan above against the literal lookup itself.
    for (std::size_t i = 0; i < numbers.size(); i += numbers.size() / kLiteralSample + 1) {
      const Text literal = AnswerAt(positions.at(testing::PackKey(numbers[i].data())));
      differences.Check(numbers[i], "literal lookup", literal.get(),
                        testing::LiteralAnswer(numbers[i].c_str()).get());
    }
    long found = 0;
    long searched = 0;
    for (const std::string& number : numbers) {
      if (positions.at(testing::PackKey(number.data())) > 0) ++found;
      if (MayOccurOnBoundary(*TableTextIndex(), number.data())) ++searched;
    }
    std::printf("%zu numbers: %ld found in the table, %ld past the byte-pair test\n",
                numbers.size(), found, searched);
    EXPECT_EQ(differences.count(), 0) << "of " << numbers.size() << " numbers\n"
                                      << differences.report();
  }

  // Returns the literal answer for a key found at 1-based `position` (-1: nowhere).
  Text AnswerAt(long position) { return testing::AnswerInWindow(table_, position); }

  // Returns a random byte position at which a key still fits into the table.
  std::size_t RandomPosition() {
    return std::uniform_int_distribution<std::size_t>(0, table_.size() - kKeyLength)(random_);
  }

  // Returns the seven table bytes at `at`.
  std::string Cut(std::size_t at) { return std::string(table_.substr(at, kKeyLength)); }

  // Returns the prefix of a random record.
  std::string RandomPrefix() {
    std::size_t at = RandomPosition();
    while (at > 0 && table_[at - 1] != '\n') --at;
    return Cut(at);
  }

  // Returns a byte from 1 to 255.
  char RandomByte() {
    return static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random_));
  }

  int RandomBelow(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

  std::string_view table_;
  std::mt19937_64 random_{20261218};
};

// Every seven-digit key of every number block that the table holds, whether the block
// has a record for it or not, with and without more digits behind it, and the first key
// of every block of the whole key space.
TEST_F(DifferentialTest, EveryKeyOfTheTablesNumberBlocks) {
  std::vector<bool> blocks(1000);
  for (std::size_t at = 0; at < table_.size(); at = table_.find('\n', at) + 1) {
    blocks[std::stoi(std::string(table_.substr(at, 3)))] = true;
  }
  std::vector<std::string> numbers;
  for (int block = 0; block < 1000; ++block) {
    char number[16];
    if (!blocks[block]) {
      std::snprintf(number, sizeof number, "%03d0000", block);
      numbers.push_back(number);
      continue;
    }
    for (int key = 0; key < 10000; ++key) {
      std::snprintf(number, sizeof number, key % 2 == 0 ? "%03d%04d" : "%03d%04d0578", block, key);
      numbers.push_back(number);
    }
  }
  ASSERT_GT(numbers.size(), 200000u);
  ExpectSameAnswers(numbers);
}

// All ten million seven-digit keys, which the key index answers without a search: each
// against the literal answer at the position where one scan by characters over the table
// first finds it, and a sample against the literal lookup itself.
TEST_F(DifferentialTest, EverySevenDigitKey) {
  constexpr std::uint32_t kKeys = 10000000;
  std::vector<long> first(kKeys, -1);
  for (std::size_t at = 0; at + kKeyLength <= table_.size();
       at += static_cast<unsigned char>(table_[at]) >= 0x80 ? 2 : 1) {
    std::uint32_t value = 0;
    std::size_t digits = 0;
    for (; digits < kKeyLength && table_[at + digits] >= '0' && table_[at + digits] <= '9';
         ++digits) {
      value = value * 10 + static_cast<std::uint32_t>(table_[at + digits] - '0');
    }
    if (digits == kKeyLength && first[value] == -1) first[value] = static_cast<long>(at) + 1;
  }
  const Text nowhere = AnswerAt(-1);
  Differences differences;
  char number[kKeyLength + 1] = "0000000";
  char buffer[kBufferSize];
  for (std::uint32_t key = 0; key < kKeys; ++key) {
    const Text found = first[key] > 0 ? AnswerAt(first[key]) : Text();
    const char* expected = first[key] > 0 ? found.get() : nowhere.get();
    const std::size_t length = Length(expected);
    std::memset(buffer, kFill, sizeof buffer);
    zhm(number, buffer);
    if (std::memcmp(buffer, expected, length) != 0 || buffer[length] != kFill ||
        std::memcmp(buffer + length, buffer + length + 1, kBufferSize - length - 1) != 0) {
      differences.Check(number, "zhm", ExpectedBuffer(expected),
                        std::string(buffer, sizeof buffer));
    }
    if (key % 64 == 0) differences.Check(number, "VFzhm", expected, VFzhm(number));
    if (key % 1000003 == 0) {
      differences.Check(number, "literal lookup", expected, testing::LiteralAnswer(number).get());
    }
    for (int digit = kKeyLength - 1; digit >= 0 && ++number[digit] > '9'; --digit) {
      number[digit] = '0';
    }
  }
  EXPECT_EQ(differences.count(), 0) << differences.report();
}

TEST_F(DifferentialTest, DigitStringsWithOneByteReplaced) {
  std::vector<std::string> numbers;
  for (int i = 0; i < kHardInputsPerTest; ++i) {
    std::string number = RandomPrefix();
    if (i % 4 == 0) {
      for (char& digit : number) digit = static_cast<char>('0' + RandomBelow(10));
    }
    number[RandomBelow(kKeyLength)] = RandomByte();
    numbers.push_back(number);
  }
  ExpectSameAnswers(numbers);
}

// The seventh byte begins a character whose second byte the key cuts off.
TEST_F(DifferentialTest, KeysWhoseSeventhByteIs0x80OrMore) {
  std::vector<std::string> numbers;
  for (int i = 0; i < kHardInputsPerTest; ++i) {
    std::string number = i % 2 == 0 ? RandomPrefix() : Cut(RandomPosition());
    number[kKeyLength - 1] = static_cast<char>(0x80 + RandomBelow(128));
    numbers.push_back(number);
  }
  ExpectSameAnswers(numbers);
}

TEST_F(DifferentialTest, KeysHoldingCrLfOrComma) {
  static constexpr char kSeparators[] = {'\r', '\n', ','};
  std::vector<std::string> numbers;
  for (int i = 0; i < kHardInputsPerTest; ++i) {
    // Across a line end or a field border of the table, or with one put in.
    const std::size_t at = RandomPosition();
    const std::size_t near = table_.find_first_of(i % 2 == 0 ? "\r\n" : ",", at);
    std::string number =
        Cut(near != std::string_view::npos && near >= kKeyLength - 1
                ? std::min(near - RandomBelow(kKeyLength), table_.size() - kKeyLength)
                : at);
    if (i % 3 == 0) number[RandomBelow(kKeyLength)] = kSeparators[RandomBelow(3)];
    if (number.find_first_of(std::string_view(kSeparators, 3)) == std::string::npos) {
      number[RandomBelow(kKeyLength)] = kSeparators[RandomBelow(3)];
    }
    numbers.push_back(number);
  }
  ExpectSameAnswers(numbers);
}

// Seven bytes from any byte of a record line after its start, on a character boundary or
// not, some of them spilling into the next line.
TEST_F(DifferentialTest, KeysCutFromTheMiddleOfRecords) {
  std::vector<std::string> numbers;
  for (int i = 0; i < kHardInputsPerTest; ++i) {
    std::size_t at = RandomPosition();
    if (at > 0 && table_[at - 1] == '\n') ++at;
    numbers.push_back(Cut(std::min(at, table_.size() - kKeyLength)));
  }
  ExpectSameAnswers(numbers);
}

// Keys cut from the second byte of a character on. In the shipped table each of them has a
// pair of bytes that begins no character, so the byte-pair test answers for them; behind
// that test, the candidate search itself meets each key at its own place in the table and
// has to tell that it is no character boundary.
TEST_F(DifferentialTest, KeysStartingOnTheSecondByteOfACharacter) {
  std::vector<std::size_t> second_bytes;
  for (std::size_t at = 0; at + 1 + kKeyLength <= table_.size();) {
    if (static_cast<unsigned char>(table_[at]) >= 0x80) {
      second_bytes.push_back(at + 1);
      at += 2;
    } else {
      at += 1;
    }
  }
  ASSERT_FALSE(second_bytes.empty());
  std::vector<std::string> numbers;
  for (int i = 0; i < kHardInputsPerTest; ++i) {
    numbers.push_back(Cut(second_bytes[std::uniform_int_distribution<std::size_t>(
        0, second_bytes.size() - 1)(random_)]));
  }
  ExpectSameAnswers(numbers);

  const auto positions = testing::FirstPositions(table_, numbers);
  long differences = 0;
  for (std::size_t i = 0; i < numbers.size(); i += 25) {
    const long expected = positions.at(testing::PackKey(numbers[i].data()));
    const long found = FindInValidText(table_.data(), table_.size(), numbers[i].data());
    if (found != (expected > 0 ? expected - 1 : -1)) ++differences;
  }
  EXPECT_EQ(differences, 0) << "positions of the candidate search without the byte-pair test";
}

// Tables that are built from other blocks have no index: the exports scan them by
// characters but still cut the answer in place. Their bytes include what valid GBK
// never has, such as a lead byte before a CR or a comma.
TEST_F(DifferentialTest, SmallTablesWithoutAKeyIndex) {
  static constexpr char kAlphabet[] = {'1', '3', '0', ',', '\r', '\n', '\xB1', '\xA1', 'A', '@'};
  std::mt19937_64 random(7);
  const auto pick = [&] { return kAlphabet[random() % sizeof kAlphabet]; };
  Differences differences;
  for (int table = 0; table < 400; ++table) {
    std::string bytes(random() % 200, ' ');
    for (char& byte : bytes) byte = pick();
    std::vector<unsigned char> block = {1, 0, 0, 0};
    for (int shift = 0; shift < 32; shift += 8) block.push_back((bytes.size() >> shift) & 0xFF);
    block.insert(block.end(), bytes.begin(), bytes.end());
    BuildTableTextFrom(block.data());
    for (int key = 0; key < 60; ++key) {
      std::string number(kKeyLength + random() % 3, ' ');
      if (bytes.size() > 10 && key % 2 == 0) {
        number = bytes.substr(random() % (bytes.size() - kKeyLength), number.size());
      } else {
        for (char& byte : number) byte = pick();
      }
      const Text literal = testing::LiteralAnswer(number.c_str());
      differences.Check(number + " in " + bytes, "zhm", ExpectedBuffer(literal.get()),
                        ZhmBuffer(number.c_str()));
      differences.Check(number + " in " + bytes, "VFzhm", literal.get(), VFzhm(number.c_str()));
    }
  }
  BuildTableText();
  EXPECT_EQ(differences.count(), 0) << differences.report();
}

// The shared cases, short numbers included, through both exports and the literal lookup.
TEST_F(DifferentialTest, SharedCasesThroughTheExportsAndTheLiteralLookup) {
  for (const auto& c : testing::kAnswerCases) {
    const std::string expected = testing::ExpectedAnswer(c);
    EXPECT_EQ(ZhmBuffer(c.number), ExpectedBuffer(expected)) << c.number;
    EXPECT_EQ(VFzhm(c.number), expected) << c.number;
    EXPECT_EQ(testing::LiteralAnswer(c.number).get(), expected) << c.number;
  }
  for (const char* number : testing::kShortNumbers) {
    EXPECT_EQ(ZhmBuffer(number), ExpectedBuffer("")) << number;
    EXPECT_EQ(VFzhm(number), kEmptyText) << number;
    EXPECT_EQ(testing::LiteralAnswer(number).get(), kEmptyText) << number;
  }
  EXPECT_EQ(ZhmBuffer(nullptr), ExpectedBuffer(""));
  EXPECT_EQ(VFzhm(nullptr), kEmptyText);
  EXPECT_EQ(testing::LiteralAnswer(nullptr).get(), kEmptyText);
}

}  // namespace
}  // namespace movaro
