#include "frontend/tests/table_results.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

#include "frontend/core/advanced_query.h"
#include "text/answer.h"
#include "text/encoding.h"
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

namespace {

// Calls `each` with the prefix and the answer's fields of every record of `table`, in order.
// Throws std::runtime_error, naming the file, when it cannot be read or a line is not a record.
template <typename Each>
void ForEachRecord(const std::filesystem::path& table, Each each) {
  std::ifstream file(table, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.good() && !file.eof()) throw std::runtime_error("cannot read " + table.string());
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find(movaro::record::kLineEnd, start);
    if (end == std::string::npos) end = text.size();
    const auto record =
        movaro::record::ParsePrefixRecord(std::string_view(text).substr(start, end - start));
    if (!record) {
      throw std::runtime_error(table.string() + ": byte " + std::to_string(start) +
                               " begins no record");
    }
    // The fields in the order of the answer's lines, as the library answers them.
    each(record->prefix, movaro::text::AnswerFields{record->area_code, record->province,
                                                    record->city, record->card_type});
    start = end + movaro::record::kLineEnd.size();
  }
}

}  // namespace

std::vector<TableResult> DistinctResults(const std::filesystem::path& table) {
  std::vector<TableResult> results;
  std::unordered_set<std::string> seen;
  ForEachRecord(table, [&](std::string_view prefix, const movaro::text::AnswerFields& fields) {
    std::string result = AdvancedResult(prefix, fields);
    if (seen.insert(result).second) results.push_back({std::move(result), std::string(prefix)});
  });
  return results;
}

std::vector<std::string> DistinctAnswerLines(const std::filesystem::path& table) {
  std::vector<std::string> lines;
  std::unordered_set<std::string> seen;
  ForEachRecord(table, [&](std::string_view, const movaro::text::AnswerFields& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      std::string line = movaro::text::FromGbk(std::string(movaro::text::kAnswerLabels[i]) +
                                               std::string(fields[i]));
      if (seen.insert(line).second) lines.push_back(std::move(line));
    }
  });
  return lines;
}

}  // namespace telvane::core::testing
