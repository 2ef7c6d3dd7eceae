// The committed table is what this generator makes from the installed geocoding data,
// and the table of every block passes the checker.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tools/tablecheck/table_checker.h"
#include "tools/tablegen/generator_data.h"
#include "tools/tablegen/phone_number_geocoder.h"
#include "tools/tablegen/table_generator.h"

namespace movaro::tablegen {
namespace {

TEST(ShippedTableTest, TheGeneratorReproducesTheCommittedFile) {
  std::ifstream in(MOVARO_TABLE_PATH, std::ios::binary);
  ASSERT_TRUE(in) << MOVARO_TABLE_PATH;
  const std::string committed(std::istreambuf_iterator<char>(in), {});
  const GeneratedTable table =
      GenerateTable(PhoneNumberGeocoder(), LoadGeneratorData(MOVARO_TABLEGEN_DATA_DIR), {});
  ASSERT_EQ(table.bytes.size(), committed.size());
  EXPECT_TRUE(table.bytes == committed) << "regenerate lookup/data/prefixes.txt";
}

TEST(ShippedTableTest, TheTableOfEveryBlockPassesTheChecker) {
  const GeneratedTable table = GenerateTable(
      PhoneNumberGeocoder(), LoadGeneratorData(MOVARO_TABLEGEN_DATA_DIR), {.all_blocks = true});
  const tablecheck::CheckResult result = tablecheck::CheckTable(table.bytes, {.all_blocks = true});
  for (const tablecheck::Violation& v : result.violations) {
    ADD_FAILURE() << v.line << ": " << v.rule << ": " << v.message;
  }
  EXPECT_GT(result.statistics.per_block.size(), 22u);
  EXPECT_EQ(result.statistics.per_block.count("192"), 0u) << "192 has no location in the data";
}

}  // namespace
}  // namespace movaro::tablegen
