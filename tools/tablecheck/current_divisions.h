#ifndef MOVARO_TOOLS_TABLECHECK_CURRENT_DIVISIONS_H_
#define MOVARO_TOOLS_TABLECHECK_CURRENT_DIVISIONS_H_

#include <string_view>

// The current administrative divisions that a record's city may name: the prefecture-level
// cities of the 2023 division list with the short names that the table uses for them, the
// municipalities as their own city, the county-level cities that a province administers
// itself and the district 莱芜区. divisions.txt holds them as GBK lines "province,city";
// the table generator writes it from its data (tools/tablegen/data/divisions/), and the
// checker embeds it when it is built.
namespace movaro::tablecheck {

// Returns whether the GBK `city` is a current division of the GBK province value `province`.
bool IsCurrentDivision(std::string_view province, std::string_view city);

// Returns the embedded bytes of divisions.txt.
std::string_view DivisionListBytes();

}  // namespace movaro::tablecheck

#endif  // MOVARO_TOOLS_TABLECHECK_CURRENT_DIVISIONS_H_
