#ifndef MOVARO_FRONTEND_TESTS_TABLE_RESULTS_H_
#define MOVARO_FRONTEND_TESTS_TABLE_RESULTS_H_

#include <filesystem>
#include <string>
#include <vector>

// The windows' results for whole prefix tables, for the tests that hold every one of them to
// the width of a window's box.
namespace telvane::core::testing {

// One result of the advanced query, with a record that gives it.
struct TableResult {
  // The result line, UTF-8.
  std::string result;
  // The first record's prefix; the prefix and "0000" is a number whose query gives `result`.
  std::string prefix;
};

// Returns the editions of the prefix table that the program may embed, each once: the one
// that this build embeds first, then every other prefixes*.txt in lookup/data.
std::vector<std::filesystem::path> TableEditions();

// Returns the distinct results of the records of `table`, in the order of their first
// records. Throws std::runtime_error, naming the file, when it cannot be read or a line is
// not a record.
std::vector<TableResult> DistinctResults(const std::filesystem::path& table);

// Returns the distinct lines (UTF-8, without their CR LF) of the library's answers for the
// records of `table`, as the main window's box shows them: each label with its field. Throws
// as DistinctResults does.
std::vector<std::string> DistinctAnswerLines(const std::filesystem::path& table);

}  // namespace telvane::core::testing

#endif  // MOVARO_FRONTEND_TESTS_TABLE_RESULTS_H_
