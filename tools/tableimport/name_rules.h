#ifndef MOVARO_TOOLS_TABLEIMPORT_NAME_RULES_H_
#define MOVARO_TOOLS_TABLEIMPORT_NAME_RULES_H_

#include <string_view>

// The import's own name rules, the files of tools/tableimport/data/, embedded when the
// importer is built so that `tablegen import` follows the same rules wherever it runs.
// Their formats and sources are told in each file.
namespace movaro::tableimport {

// The texts of the rule files (UTF-8).
struct NameRuleFiles {
  std::string_view seats;                // seats.txt: seats and county-level cities
  std::string_view old_names;            // old_names.txt: names since changed
  std::string_view division_area_codes;  // division_area_codes.txt: codes the table lacks
};

// Returns the embedded rule files.
const NameRuleFiles& EmbeddedNameRules();

}  // namespace movaro::tableimport

#endif  // MOVARO_TOOLS_TABLEIMPORT_NAME_RULES_H_
