#include "tools/tablegen/own_table_reader.h"

#include <optional>
#include <string>
#include <utility>

#include "text/encoding.h"
#include "tools/record/prefix_record.h"

namespace movaro::tableimport {

SourceTable ReadOwnTable(std::string_view bytes) {
  SourceTable table;
  const text::Converter converter(text::Charset::kGbk, text::Charset::kUtf8,
                                  text::Replacement::kFail);
  std::size_t number = 0;
  for (std::size_t start = 0; start < bytes.size();) {
    ++number;
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    std::string utf8;
    if (converter.Append(line, utf8) != text::ConversionProblem::kNone) {
      table.problems.push_back({number, "encoding", "the line is not valid GBK text"});
      continue;
    }
    std::optional<record::PrefixRecord> record = record::ParsePrefixRecord(utf8);
    if (!record) {
      table.problems.push_back({number, "fields",
                                std::to_string(record::FieldCount(utf8)) + " fields, not " +
                                    std::to_string(record::kFieldCount)});
      continue;
    }
    bool complete = true;
    for (const auto& [name, value] :
         {std::pair<const char*, const std::string&>{"prefix", record->prefix},
          {"area_code", record->area_code},
          {"province", record->province},
          {"city", record->city},
          {"card_type", record->card_type}}) {
      if (!value.empty()) continue;
      table.problems.push_back({number, "empty-field", std::string(name) + " is empty"});
      complete = false;
    }
    if (!complete) continue;
    table.rows.push_back({number, std::move(record->prefix), std::move(record->area_code),
                          std::move(record->province), std::move(record->city), "",
                          std::move(record->card_type)});
  }
  return table;
}

}  // namespace movaro::tableimport
