#ifndef MOVARO_TOOLS_TABLECHECK_TABLE_STATISTICS_H_
#define MOVARO_TOOLS_TABLECHECK_TABLE_STATISTICS_H_

#include <cstddef>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tools/record/prefix_record.h"

// The figures of a prefix table file, counted from its own records, and their printout.
namespace movaro::tablecheck {

// What a table file holds, counted over its lines of five fields.
struct TableStatistics {
  std::size_t records = 0;                         // lines of five fields
  std::size_t bytes = 0;                           // the whole file
  std::map<std::string, std::size_t> per_block;    // first three digits of the prefix
  std::map<std::string, std::size_t> per_carrier;  // carrier word of the card type, in UTF-8
  // Province value (GBK) and its count, in the order of first occurrence.
  std::vector<std::pair<std::string, std::size_t>> per_province;
  std::size_t area_codes = 0;    // distinct area_code values
  std::size_t cities = 0;        // distinct city values
  std::size_t card_types = 0;    // distinct card_type values
  std::size_t combinations = 0;  // distinct area_code, province, city, card_type
  std::size_t min_line = 0;      // shortest line without CR LF
  std::size_t max_line = 0;      // longest line without CR LF
  std::map<std::size_t, std::size_t> per_line_length;  // lines by length without CR LF
};

// Counts the figures of a table one record at a time, whatever rules the records break.
class StatisticsCounter {
 public:
  // Counts `record`, whose line is `line_length` bytes long without its CR LF.
  void Add(const record::PrefixRecord& record, std::size_t line_length);

  // Returns the figures of the records added so far, in a file of `file_bytes` bytes.
  TableStatistics Statistics(std::size_t file_bytes) const;

 private:
  TableStatistics counts_;
  std::unordered_map<std::string, std::size_t> province_index_;
  std::unordered_set<std::string> area_codes_;
  std::unordered_set<std::string> cities_;
  std::unordered_set<std::string> card_types_;
  std::set<std::tuple<std::string, std::string, std::string, std::string>> combinations_;
};

// Prints `statistics` of the file `name`, one figure a line, counts grouped in thousands.
void PrintStatistics(std::ostream& out, std::string_view name, const TableStatistics& statistics);

}  // namespace movaro::tablecheck

#endif  // MOVARO_TOOLS_TABLECHECK_TABLE_STATISTICS_H_
