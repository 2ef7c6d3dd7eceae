#ifndef MOVARO_TOOLS_TABLEGEN_TABLE_GENERATOR_H_
#define MOVARO_TOOLS_TABLEGEN_TABLE_GENERATOR_H_

#include <cstdint>
#include <string>
#include <vector>

#include "tools/tablegen/generator_data.h"
#include "tools/tablegen/open_data.h"

// Derives the prefix table from libphonenumber's geocoding and carrier data and the curated
// data.
namespace movaro::tablegen {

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
// every city without an area code or with two, and every block whose carrier in the carrier
// data is not the one of blocks.txt.
GeneratedTable GenerateTable(const OpenData& open_data, const GeneratorData& data,
                             const GeneratorOptions& options);

// Returns the current divisions of `data` as tablecheck embeds them: GBK lines
// "province,city", each ended by CR LF, in the order of `data.divisions`; throws
// GeneratorError for a name that GBK cannot hold.
std::string DivisionListBytes(const GeneratorData& data);

}  // namespace movaro::tablegen

#endif  // MOVARO_TOOLS_TABLEGEN_TABLE_GENERATOR_H_
