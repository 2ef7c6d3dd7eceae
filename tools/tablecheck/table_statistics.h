#ifndef MOVARO_TOOLS_TABLECHECK_TABLE_STATISTICS_H_
#define MOVARO_TOOLS_TABLECHECK_TABLE_STATISTICS_H_

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Figures of a prefix table file, and their printout beside the figures of the reference
// table, the 174,495-record table that the record format was laid out for.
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

// Prints `statistics` of the file `name` beside the reference table's figures.
void PrintStatistics(std::ostream& out, const std::string& name, const TableStatistics& statistics);

}  // namespace movaro::tablecheck

#endif  // MOVARO_TOOLS_TABLECHECK_TABLE_STATISTICS_H_
