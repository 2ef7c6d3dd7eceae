#include "lookup/search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "lookup/key_index.h"
#include "lookup/library_text.h"

namespace movaro {
namespace {

// Returns the 0-based position that the literal find gives for the seven bytes at `key`.
long LiteralPosition(const std::string& text, const std::string& key) {
  const long position = Find(text.c_str(), key.substr(0, kKeyLength).c_str());
  return position > 0 ? position - 1 : -1;
}

// Returns random valid GBK: single bytes and two-byte characters, with second bytes that
// look like digits' neighbours, like first bytes, or like the key's own bytes.
std::string RandomValidText(std::mt19937_64& random, std::size_t characters) {
  static constexpr char kSingles[] = {'1', '3', '0', ',', '\r', '\n', 'A'};
  static constexpr unsigned char kFirsts[] = {0x81, 0xA1, 0xB1, 0xFE};
  static constexpr unsigned char kSeconds[] = {0x40, 0x41, 0x7E, 0x80, 0xA1, 0xB1, 0xFE};
  std::string text;
  for (std::size_t i = 0; i < characters; ++i) {
    if (random() % 2 == 0) {
      text += kSingles[random() % sizeof kSingles];
    } else {
      text += static_cast<char>(kFirsts[random() % sizeof kFirsts]);
      text += static_cast<char>(kSeconds[random() % sizeof kSeconds]);
    }
  }
  return text;
}

// Keys cut at every byte, on a boundary or inside a character, and keys of the same bytes
// put together at random, against texts whose lengths cross the 32-byte steps of the
// candidate search.
TEST(FindInValidTextTest, GivesTheScanByCharactersPosition) {
  std::mt19937_64 random(11);
  long compared = 0;
  long found = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::string text = RandomValidText(random, random() % 120);
    std::vector<std::string> keys;
    for (std::size_t at = 0; at + kKeyLength <= text.size(); ++at)
      keys.push_back(text.substr(at, kKeyLength));
    for (int i = 0; i < 20; ++i) {
      keys.push_back(RandomValidText(random, kKeyLength).substr(0, kKeyLength));
    }
    for (const std::string& key : keys) {
      if (key.size() < kKeyLength) continue;
      const long expected = LiteralPosition(text, key);
      ASSERT_EQ(FindInValidText(text.c_str(), text.size(), key.data()), expected)
          << "key at " << text.find(key) << " of a text of " << text.size() << " bytes";
      ++compared;
      if (expected >= 0) ++found;
    }
  }
  EXPECT_GT(found, compared / 4);
  EXPECT_LT(found, compared);
}

TEST(FindInValidTextTest, TextsShorterThanTheKey) {
  EXPECT_EQ(FindInValidText("", 0, "1300000"), -1);
  EXPECT_EQ(FindInValidText("130000", 6, "1300000"), -1);
  EXPECT_EQ(FindInValidText("1300000", 7, "1300000"), 0);
}

// FindKey believes the boundary pairs of its index, which here were made from another text.
TEST(FindKeyTest, TakesTheIndexsWordForWhichPairsBeginACharacter) {
  std::uint8_t pairs[65536 / 8] = {};
  const std::string indexed = "1300005,\xB1\xB1";
  for (std::size_t at = 0; at + 1 < indexed.size();
       at += static_cast<unsigned char>(indexed[at]) >= 0x80 ? 2 : 1) {
    const unsigned pair =
        static_cast<unsigned char>(indexed[at]) << 8 | static_cast<unsigned char>(indexed[at + 1]);
    pairs[pair / 8] |= static_cast<std::uint8_t>(1u << (pair % 8));
  }
  KeyIndex index{};
  index.low_bytes_start_characters = true;
  index.boundary_pairs = pairs;

  const std::string text = "xxxxxxx,1300005,\xB1\xB1";
  EXPECT_EQ(FindKey(text.c_str(), text.size(), "1300005", &index), 8);
  EXPECT_EQ(FindKey(text.c_str(), text.size(), "1300005", nullptr), 8);
  EXPECT_EQ(FindKey(text.c_str(), text.size(), "xxxxxxx", &index), -1);
  EXPECT_EQ(FindKey(text.c_str(), text.size(), "xxxxxxx", nullptr), 0);
  EXPECT_EQ(FindKey(text.c_str(), text.size(), "0005,\xB1\xB1", &index), 11);
  // Without the index's word for the encoding, the scan by characters finds the key.
  index.low_bytes_start_characters = false;
  EXPECT_EQ(FindKey(text.c_str(), text.size(), "0005,\xB1\xB1", &index), 11);
}

}  // namespace
}  // namespace movaro
