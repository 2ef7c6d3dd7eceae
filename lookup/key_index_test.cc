#include "lookup/key_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace movaro {
namespace {

// An index of three keys in two groups, beside slot 0 of the groups without keys, and the
// pairs of the text "1300005,\xB1\xB1".
class KeyIndexTest : public ::testing::Test {
 protected:
  KeyIndexTest() : groups_(KeyIndex::kGroupCount, 0), ids_(3 * KeyIndex::kGroupSize, 0) {
    groups_[1300] = 1;
    groups_[1899] = 2;
    ids_[KeyIndex::kGroupSize + 5] = 1;
    ids_[KeyIndex::kGroupSize + 999] = 2;
    ids_[2 * KeyIndex::kGroupSize + 999] = 1;
    const std::string text = "1300005,\xB1\xB1";
    for (std::size_t at = 0; at + 1 < text.size();
         at += static_cast<unsigned char>(text[at]) >= 0x80 ? 2 : 1) {
      const unsigned pair =
          static_cast<unsigned char>(text[at]) << 8 | static_cast<unsigned char>(text[at + 1]);
      pairs_[pair / 8] |= static_cast<std::uint8_t>(1u << (pair % 8));
    }
    index_ = {100000, 100000, true, true, groups_.data(), ids_.data(), nullptr, nullptr, pairs_};
  }

  std::vector<std::uint16_t> groups_;
  std::vector<std::uint16_t> ids_;
  std::uint8_t pairs_[65536 / 8] = {};
  KeyIndex index_;
};

TEST_F(KeyIndexTest, AnswersEachKeyByItsGroupsSlotAndItsLastThreeDigits) {
  const struct {
    const char* key;
    std::uint16_t id;
  } cases[] = {
      {"1300005", 1}, {"1300999", 2}, {"1899999", 1}, {"1300006", 0},  // a key its group lacks
      {"1899005", 0},                                                  // another group's key
      {"1540000", 0},                                                  // a group that holds none
      {"0000000", 0}, {"9999999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(AnswerIdInKeyIndex(index_, c.key), c.id) << c.key;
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

}  // namespace
}  // namespace movaro
