#ifndef MOVARO_TOOLS_TABLEIMPORT_TESTING_BROKEN_FILE_H_
#define MOVARO_TOOLS_TABLEIMPORT_TESTING_BROKEN_FILE_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tools/tableimport/source_table.h"

// The readers' tests of refused files: a file with the one problem it must have, and the
// check of it.
namespace movaro::tableimport::testing {

// A file that a reader refuses, and the one problem that it has: its line and its rule.
struct BrokenFile {
  std::string name;
  std::string bytes;
  std::size_t line;
  std::string rule;
};

// Checks that `table`, read from `file`, has the one problem that `file` names.
inline void ExpectTheOneProblem(const SourceTable& table, const BrokenFile& file) {
  SCOPED_TRACE(file.name);
  ASSERT_EQ(table.problems.size(), 1u);
  EXPECT_EQ(table.problems[0].line, file.line);
  EXPECT_EQ(table.problems[0].rule, file.rule) << table.problems[0].message;
}

}  // namespace movaro::tableimport::testing

#endif  // MOVARO_TOOLS_TABLEIMPORT_TESTING_BROKEN_FILE_H_
