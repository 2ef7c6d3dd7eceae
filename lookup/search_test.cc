#include "lookup/search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "lookup/key_index.h"
#include "lookup/text.h"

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
      keys.push_back(text.substr(at, 7));
    for (int i = 0; i < 20; ++i) keys.push_back(RandomValidText(random, 7).substr(0, 7));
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

// An index of three keys in two groups, and the pairs of the text "1300005,\xB1\xB1".
class KeyIndexTest : public ::testing::Test {
 protected:
  KeyIndexTest() : groups_(KeyIndex::kGroupCount, KeyIndex::kNone) {
    groups_[1300] = 0;
    groups_[1899] = 1;
    offsets_.assign(2 * KeyIndex::kGroupSize, KeyIndex::kNone);
    offsets_[5] = 0;
    offsets_[999] = 50;
    offsets_[KeyIndex::kGroupSize + 999] = 0;
    const std::string text = "1300005,\xB1\xB1";
    for (std::size_t at = 0; at + 1 < text.size();
         at += static_cast<unsigned char>(text[at]) >= 0x80 ? 2 : 1) {
      const unsigned pair =
          static_cast<unsigned char>(text[at]) << 8 | static_cast<unsigned char>(text[at + 1]);
      pairs_[pair / 8] |= static_cast<std::uint8_t>(1u << (pair % 8));
    }
    index_ = {100000, 100000, true, true, groups_.data(), bases_, offsets_.data(), pairs_};
  }

  std::vector<std::uint16_t> groups_;
  std::uint32_t bases_[2] = {40, 99000};
  std::vector<std::uint16_t> offsets_;
  std::uint8_t pairs_[65536 / 8] = {};
  KeyIndex index_;
};

TEST_F(KeyIndexTest, FindsEachKeyAtItsGroupsBasePlusItsOffset) {
  EXPECT_EQ(FindInKeyIndex(index_, "1300005"), 40);
  EXPECT_EQ(FindInKeyIndex(index_, "1300999"), 90);
  EXPECT_EQ(FindInKeyIndex(index_, "1899999"), 99000);
  EXPECT_EQ(FindInKeyIndex(index_, "1300006"), -1);  // a key its group lacks
  EXPECT_EQ(FindInKeyIndex(index_, "1540000"), -1);  // a group that holds none
  EXPECT_EQ(FindInKeyIndex(index_, "0000000"), -1);
  EXPECT_EQ(FindInKeyIndex(index_, "9999999"), -1);
}

TEST_F(KeyIndexTest, AKeyMayOccurOnlyWhereEachOfItsCharactersBeginsAKnownPair) {
  EXPECT_TRUE(MayOccurOnBoundary(index_, "1300005"));
  EXPECT_TRUE(MayOccurOnBoundary(index_, "00005,\xB1"));
  EXPECT_TRUE(MayOccurOnBoundary(index_, "0005,\xB1\xB1"));
  EXPECT_FALSE(MayOccurOnBoundary(index_, "1300006"));  // "06" begins nowhere
  // "\xB1," would start the second character of this key; the text never has it.
  EXPECT_FALSE(MayOccurOnBoundary(index_, "005,\xB1,1"));
  // Read by characters, this key's pairs are "\xB1\xB1", "\xB1," … of which the text
  // has only the first.
  EXPECT_FALSE(MayOccurOnBoundary(index_, "\xB1\xB1\xB1,130"));
}

// FindKey uses the index for seven digits and the boundary pairs before any search.
TEST_F(KeyIndexTest, FindKeyTakesTheIndexsWordForWhatItHolds) {
  // The index was not made from this text; FindKey must believe it all the same.
  const std::string text = "xxxxxxx,1300005,\xB1\xB1";
  EXPECT_EQ(FindKey(text.c_str(), text.size(), "1300005", &index_), 40);
  EXPECT_EQ(FindKey(text.c_str(), text.size(), "1300005", nullptr), 8);
  EXPECT_EQ(FindKey(text.c_str(), text.size(), "xxxxxxx", &index_), -1);
  EXPECT_EQ(FindKey(text.c_str(), text.size(), "xxxxxxx", nullptr), 0);
  EXPECT_EQ(FindKey(text.c_str(), text.size(), "0005,\xB1\xB1", &index_), 11);
}

}  // namespace
}  // namespace movaro
