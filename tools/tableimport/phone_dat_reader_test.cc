#include "tools/tableimport/phone_dat_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/tableimport/testing/broken_file.h"
#include "tools/tableimport/testing/phone_dat_writer.h"

namespace movaro::tableimport {
namespace {

using testing::AppendUint32;
using testing::MakePhoneDat;
using testing::PhoneDatEntry;

const std::vector<PhoneDatEntry> kEntries = {
    {1620000, "广西|南宁|530000|0771", 4},
    {1655555, "北京|北京|100000|010", 1},
    {1920123, "新疆|乌鲁木齐|830000|0991", 7},
    {1920124, "广西|南宁|530000|0771", 8},  // the first record again: an offset backwards
};

// Returns `file` with the record offset of index entry `entry` (from 0) set to `offset`.
std::string WithRecordOffset(std::string file, std::size_t entry, std::uint32_t offset) {
  std::string bytes;
  AppendUint32(bytes, offset);
  const std::size_t index =
      static_cast<unsigned char>(file[4]) | static_cast<unsigned char>(file[5]) << 8;
  file.replace(index + 9 * entry + 4, 4, bytes);
  return file;
}

TEST(PhoneDatReaderTest, ReadsEveryEntryWithItsRecordAndCarrier) {
  const SourceTable table = ReadPhoneDat(MakePhoneDat(kEntries));
  ASSERT_TRUE(table.problems.empty()) << table.problems[0].message;
  ASSERT_EQ(table.rows.size(), 4u);
  const SourceRow& first = table.rows[0];
  EXPECT_EQ(first.line, 1u);
  EXPECT_EQ(first.prefix, "1620000");
  EXPECT_EQ(first.province, "广西");
  EXPECT_EQ(first.city, "南宁");
  EXPECT_EQ(first.area_code, "0771");
  EXPECT_EQ(first.carrier, "电信虚拟");
  EXPECT_EQ(table.rows[1].carrier, "移动");
  EXPECT_EQ(table.rows[2].carrier, "广电");
  EXPECT_EQ(table.rows[3].carrier, "广电虚拟");
  EXPECT_EQ(table.rows[3].city, "南宁");
  EXPECT_TRUE(first.card_type.empty());
}

// The family's lookups search the index by halves: one out of order is read, and named.
TEST(PhoneDatReaderTest, NamesAnIndexOutOfOrder) {
  EXPECT_TRUE(ReadPhoneDat(MakePhoneDat(kEntries)).notes.empty());
  const SourceTable table = ReadPhoneDat(MakePhoneDat({kEntries[1], kEntries[0], kEntries[2]}));
  EXPECT_TRUE(table.problems.empty());
  EXPECT_EQ(table.rows.size(), 3u);
  ASSERT_EQ(table.notes.size(), 1u);
  EXPECT_NE(table.notes[0].find("entry 2 (1620000) follows 1655555"), std::string::npos)
      << table.notes[0];
}

TEST(PhoneDatReaderTest, RefusesEveryOffsetThatLeavesItsPlace) {
  const std::string good = MakePhoneDat(kEntries);
  const std::size_t index = good.size() - 9 * kEntries.size();
  std::string long_index = good.substr(0, 4);
  AppendUint32(long_index, static_cast<std::uint32_t>(good.size() + 9));
  long_index += good.substr(8);
  const std::vector<testing::BrokenFile> cases = {
      {"shorter than the header", good.substr(0, 7), 0, "header"},
      {"index offset past the end", long_index, 0, "header"},
      {"index not in whole entries", good.substr(0, good.size() - 4), 0, "header"},
      {"record offset past the end", WithRecordOffset(good, 1, 0xFFFFFFF0u), 2, "record"},
      {"record offset into the index",
       WithRecordOffset(good, 1, static_cast<std::uint32_t>(index + 2)), 2, "record"},
      {"record offset into the header", WithRecordOffset(good, 1, 3), 2, "record"},
      {"record offset inside a record", WithRecordOffset(good, 1, 10), 2, "record"},
      {"record without its NUL",
       MakePhoneDat({{1620000, "广西|南宁|530000|0771", 1}}).replace(8 + 25, 1, "x"), 1, "record"},
      {"three fields", MakePhoneDat({{1620000, "广西|南宁|0771", 1}}), 1, "record"},
      {"empty city", MakePhoneDat({{1620000, "广西||530000|0771", 1}}), 1, "empty-field"},
      {"carrier 0", MakePhoneDat({{1620000, "广西|南宁|530000|0771", 0}}), 1, "carrier"},
      {"carrier 9", MakePhoneDat({{1620000, "广西|南宁|530000|0771", 9}}), 1, "carrier"},
      {"invalid UTF-8", MakePhoneDat({{1620000, "广西|\xE5\x8D|530000|0771", 1}}), 1, "encoding"},
  };
  for (const testing::BrokenFile& file : cases) {
    testing::ExpectTheOneProblem(ReadPhoneDat(file.bytes), file);
  }
}

TEST(PhoneDatReaderTest, AFileWithoutEntriesHasNoRows) {
  const SourceTable table = ReadPhoneDat(MakePhoneDat({}));
  EXPECT_TRUE(table.problems.empty());
  EXPECT_TRUE(table.rows.empty());
}

}  // namespace
}  // namespace movaro::tableimport
