#include "programs/movaro-server/table_description.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>

#include "movaro.h"
#include "text/answer.h"

namespace movaro::server {

TableDescription DescribeTable() {
  TableDescription description;
  std::array<char, MOVARO_KEY_LENGTH + 1> key{};
  std::array<char, MOVARO_MAX_ANSWER + 1> answer{};
  for (unsigned prefix = 1000000; prefix <= 1999999; ++prefix) {
    std::snprintf(key.data(), key.size(), "%u", prefix);
    answer.fill('\0');
    zhm(key.data(), answer.data());
    const std::optional<text::AnswerFields> fields = text::CutAnswer(answer.data());
    // A prefix that the table lacks has an answer with four empty fields.
    if (fields && std::any_of(fields->begin(), fields->end(),
                              [](std::string_view field) { return !field.empty(); })) {
      ++description.records;
    }
  }
  return description;
}

std::string RenderTableDescription(const TableDescription& description) {
  auto optional = [](const std::optional<std::string>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
  };
  const nlohmann::json object = {{"edition", optional(description.edition)},
                                 {"source", optional(description.source)},
                                 {"version", optional(description.version)},
                                 {"records", description.records}};
  return object.dump() + "\n";
}

}  // namespace movaro::server
