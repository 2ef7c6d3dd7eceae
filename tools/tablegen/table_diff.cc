#include "tools/tablegen/table_diff.h"

#include <algorithm>

#include "tools/record/table_file_io.h"

namespace movaro::tablegen {
namespace {

// Returns the prefix's block.
std::string BlockOf(const std::string& prefix) { return prefix.substr(0, 3); }

// Returns the fields after the prefix, joined by commas.
std::string Fields(const record::PrefixRecord& record) {
  return record.area_code + "," + record.province + "," + record.city + "," + record.card_type;
}

}  // namespace

std::optional<RecordsByPrefix> ParseTableRecords(std::string_view bytes, std::size_t& bad_line) {
  RecordsByPrefix records;
  for (const record::FileLine& line : record::SplitLines(bytes)) {
    if (line.bytes.empty()) continue;
    std::optional<record::PrefixRecord> parsed = record::ParsePrefixRecord(line.bytes);
    if (!parsed || !record::IsPrefix(parsed->prefix)) {
      bad_line = line.number;
      return std::nullopt;
    }
    std::string prefix = parsed->prefix;
    records.insert_or_assign(std::move(prefix), *std::move(parsed));
  }
  return records;
}

std::map<std::string, BlockChanges> DiffTables(const RecordsByPrefix& old_records,
                                               const RecordsByPrefix& new_records) {
  std::map<std::string, BlockChanges> changes;
  for (const auto& [prefix, old_record] : old_records) {
    const auto it = new_records.find(prefix);
    if (it == new_records.end()) {
      changes[BlockOf(prefix)].removed.push_back(prefix);
    } else if (it->second != old_record) {
      changes[BlockOf(prefix)].changed.push_back(prefix);
    }
  }
  for (const auto& [prefix, new_record] : new_records) {
    if (!old_records.contains(prefix)) changes[BlockOf(prefix)].added.push_back(prefix);
  }
  return changes;
}

std::string FormatTableDiff(const std::map<std::string, BlockChanges>& changes,
                            const RecordsByPrefix& old_records, const RecordsByPrefix& new_records,
                            std::size_t examples) {
  std::string report;
  std::size_t added = 0;
  std::size_t removed = 0;
  std::size_t changed = 0;
  for (const auto& [block, block_changes] : changes) {
    added += block_changes.added.size();
    removed += block_changes.removed.size();
    changed += block_changes.changed.size();
    report += "block " + block + ": " + std::to_string(block_changes.added.size()) + " added, " +
              std::to_string(block_changes.removed.size()) + " removed, " +
              std::to_string(block_changes.changed.size()) + " changed\n";
    for (std::size_t i = 0; i < std::min(examples, block_changes.added.size()); ++i) {
      report += "  + " + record::FormatPrefixRecord(new_records.at(block_changes.added[i])) + "\n";
    }
    for (std::size_t i = 0; i < std::min(examples, block_changes.removed.size()); ++i) {
      report +=
          "  - " + record::FormatPrefixRecord(old_records.at(block_changes.removed[i])) + "\n";
    }
    for (std::size_t i = 0; i < std::min(examples, block_changes.changed.size()); ++i) {
      const std::string& prefix = block_changes.changed[i];
      report += "  ~ " + prefix + ": " + Fields(old_records.at(prefix)) + " -> " +
                Fields(new_records.at(prefix)) + "\n";
    }
  }
  report += "in all: " + std::to_string(added) + " added, " + std::to_string(removed) +
            " removed, " + std::to_string(changed) + " changed (" +
            std::to_string(old_records.size()) + " records before, " +
            std::to_string(new_records.size()) + " after)\n";
  return report;
}

}  // namespace movaro::tablegen
