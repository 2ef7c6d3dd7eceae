#ifndef MOVARO_TOOLS_TABLEGEN_TABLE_GENERATOR_H_
#define MOVARO_TOOLS_TABLEGEN_TABLE_GENERATOR_H_

#include <cstdint>
#include <string>
#include <vector>

#include "tools/tablegen/generator_data.h"

// Derives the prefix table from a geocoder of Chinese numbers and the curated data.
namespace movaro::tablegen {

// Gives the location of a number of country code 86 as the geocoding data spells it in
// Chinese (UTF-8), "中国" when it knows only the country, or the empty text.
class Geocoder {
 public:
  virtual ~Geocoder() = default;

  // Returns the description of the number whose national (significant) number is given.
  virtual std::string Describe(std::uint64_t national_number) const = 0;
};

// What to generate.
struct GeneratorOptions {
  // Every block that blocks.txt lists, not only those of the shipped table.
  bool all_blocks = false;
};

// A generated table and what the generator has to say about it.
struct GeneratedTable {
  std::string bytes;               // GBK records, each ended by CR LF
  std::vector<std::string> notes;  // overrides that change the data, curated codes, ...
};

// Generates the table; throws GeneratorError when the data cannot be settled, naming
// every city without an area code or with two.
GeneratedTable GenerateTable(const Geocoder& geocoder, const GeneratorData& data,
                             const GeneratorOptions& options);

// Returns the current divisions of `data` as tablecheck embeds them: GBK lines
// "province,city", each ended by CR LF, in the order of `data.divisions`; throws
// GeneratorError for a name that GBK cannot hold.
std::string DivisionListBytes(const GeneratorData& data);

}  // namespace movaro::tablegen

#endif  // MOVARO_TOOLS_TABLEGEN_TABLE_GENERATOR_H_
