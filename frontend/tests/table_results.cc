/*
 * Lists the prefix tables and turns the records of one into the lines that the advanced query
 * would show, so that tests can measure the distinct results without a window. A path from
 * TableEditions goes to DistinctResults, which reads the whole table, parses it line by line and
 * throws at the first line that is no record.
 */
#include "frontend/tests/table_results.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

#include "frontend/core/advanced_query.h"
#include "text/answer.h"
#include "tools/record/prefix_record.h"

namespace telvane::core::testing {

std::vector<std::filesystem::path> TableEditions() {
  std::vector<std::filesystem::path> editions = {TELVANE_EMBEDDED_TABLE};
  for (const auto& entry : std::filesystem::directory_iterator(TELVANE_TABLE_DIR)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !name.starts_with("prefixes") || !name.ends_with(".txt")) {
      continue;
    }
    // The directory may hold the embedded table too, under another spelling of its path;
    // equivalent compares the files themselves, so it is listed once.
    bool known = false;
    for (const auto& edition : editions)
      known = known || std::filesystem::equivalent(edition, entry);
    if (!known) editions.push_back(entry.path());
  }
  return editions;
}

std::vector<TableResult> DistinctResults(const std::filesystem::path& table) {
  std::ifstream file(table, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.good() && !file.eof()) throw std::runtime_error("cannot read " + table.string());
  std::vector<TableResult> results;
  std::unordered_set<std::string> seen;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find(movaro::record::kLineEnd, start);
    // The last line may lack its line end; `start` then passes the size of the text and the loop
    // stops.
    if (end == std::string::npos) end = text.size();
    const auto record =
        movaro::record::ParsePrefixRecord(std::string_view(text).substr(start, end - start));
    if (!record) {
      throw std::runtime_error(table.string() + ": byte " + std::to_string(start) +
                               " begins no record");
    }
    // The fields in the order of the answer's lines, as the library answers them.
    const movaro::text::AnswerFields fields = {record->area_code, record->province, record->city,
                                               record->card_type};
    std::string result = AdvancedResult(record->prefix, fields);
    // The insertion reports false for a repeat, so the prefix kept is the first record's. The set
    // holds its own copy, which leaves `result` free to be moved.
    if (seen.insert(result).second) results.push_back({std::move(result), record->prefix});
    start = end + movaro::record::kLineEnd.size();
  }
  return results;
}

}  // namespace telvane::core::testing
