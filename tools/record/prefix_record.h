#ifndef MOVARO_TOOLS_RECORD_PREFIX_RECORD_H_
#define MOVARO_TOOLS_RECORD_PREFIX_RECORD_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One line of the prefix table, "prefix,area_code,province,city,card_type", and its
// conversions from and to text. The fields are bytes: GBK in the table file, UTF-8 where
// the generator derives them; nothing here depends on which.
namespace movaro::record {

// The five fields of a table line.
struct PrefixRecord {
  std::string prefix;
  std::string area_code;
  std::string province;
  std::string city;
  std::string card_type;

  friend bool operator==(const PrefixRecord&, const PrefixRecord&) = default;
};

// The number of fields of a table line.
inline constexpr std::size_t kFieldCount = 5;

// The bytes that end every line of the table, the last one too.
inline constexpr std::string_view kLineEnd = "\r\n";

// Returns whether `text` is a prefix as a record's first field holds one: MOVARO_KEY_LENGTH
// ASCII digits, no more and no fewer.
bool IsPrefix(std::string_view text);

// Returns the number of comma-separated fields of `line`, one more than its commas.
std::size_t FieldCount(std::string_view line);

// Returns the fields of `line`, a table line without its line end, or nullopt when it has
// other than kFieldCount fields. Empty fields are kept, for the caller's rules to judge.
std::optional<PrefixRecord> ParsePrefixRecord(std::string_view line);

// Returns the fields of `record` joined by commas, without the line end; a record without
// commas in its fields parses back to itself.
std::string FormatPrefixRecord(const PrefixRecord& record);

}  // namespace movaro::record

#endif  // MOVARO_TOOLS_RECORD_PREFIX_RECORD_H_
