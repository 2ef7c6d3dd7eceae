// The committed tables and the checker's division list are what this generator makes from
// the vendored geocoding data and its own data, and the table of every block passes the
// checker.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tools/tablecheck/table_checker.h"
#include "tools/tablegen/generator_data.h"
#include "tools/tablegen/open_data.h"
#include "tools/tablegen/table_generator.h"

namespace movaro::tablegen {
namespace {

// Returns the vendored release of libphonenumber's data.
OpenData VendoredData() { return LoadOpenData(MOVARO_TABLEGEN_DATA_DIR "/libphonenumber"); }

// Returns the bytes of a committed file, failing the test when it cannot be read.
std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShippedTableTest, TheGeneratorReproducesTheCommittedFiles) {
  const GeneratorData data = LoadGeneratorData(MOVARO_TABLEGEN_DATA_DIR);
  const GeneratedTable table = GenerateTable(VendoredData(), data, {});
  const std::string committed = ReadFile(MOVARO_TABLE_PATH);
  ASSERT_EQ(table.bytes.size(), committed.size());
  EXPECT_TRUE(table.bytes == committed) << "regenerate lookup/data/prefixes.txt";
  EXPECT_TRUE(DivisionListBytes(data) == ReadFile(MOVARO_DIVISIONS_PATH))
      << "regenerate tools/tablecheck/divisions.txt";
}

TEST(ShippedTableTest, TheGeneratorReproducesTheCommittedTableOfEveryBlock) {
  const GeneratedTable table = GenerateTable(
      VendoredData(), LoadGeneratorData(MOVARO_TABLEGEN_DATA_DIR), {.all_blocks = true});
  const std::string committed = ReadFile(MOVARO_ALL_BLOCKS_TABLE_PATH);
  ASSERT_EQ(table.bytes.size(), committed.size());
  EXPECT_TRUE(table.bytes == committed) << "regenerate lookup/data/prefixes-all-blocks.txt";
  const tablecheck::CheckResult result = tablecheck::CheckTable(committed, {.all_blocks = true});
  for (const tablecheck::Violation& v : result.violations) {
    ADD_FAILURE() << v.line << ": " << v.rule << ": " << v.message;
  }
  EXPECT_GT(result.statistics.per_block.size(), 22u);
  EXPECT_EQ(result.statistics.per_block.count("192"), 0u) << "192 has no location in the data";
}

}  // namespace
}  // namespace movaro::tablegen
