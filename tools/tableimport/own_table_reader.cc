#include "tools/tableimport/own_table_reader.h"

#include <optional>
#include <string>
#include <utility>

#include "text/encoding.h"
#include "tools/record/prefix_record.h"
#include "tools/record/table_file_io.h"

namespace movaro::tableimport {

SourceTable ReadOwnTable(std::string_view bytes) {
  SourceTable table;
  const text::Converter converter(text::Charset::kGbk, text::Charset::kUtf8,
                                  text::Replacement::kFail);
  for (const auto [number, line] : record::SplitLines(bytes)) {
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
