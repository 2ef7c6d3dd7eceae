#include "tools/tablegen/table_generator.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "text/encoding.h"
#include "tools/tablegen/area_code_map.h"
#include "tools/tablegen/place.h"

namespace movaro::tablegen {
namespace {

using record::FormatPrefixRecord;
using record::PrefixRecord;

constexpr std::uint32_t kFirstPrefix = 1300000;
constexpr std::uint32_t kLastPrefix = 1999999;
// The carrier data names a carrier as 中国 and the table's carrier word: 中国移动.
constexpr std::string_view kCarrierNamePrefix = "中国";

// Returns `province` less a final 省 or 市: the province's name in a card type.
std::string ShortProvince(const std::string& province) {
  for (std::string_view ending : {"省", "市"}) {
    if (province.size() > ending.size() && province.ends_with(ending)) {
      return province.substr(0, province.size() - ending.size());
    }
  }
  return province;
}

// Returns the cities that `map` has entries for.
template <typename Map>
std::vector<CityKey> CityKeys(const Map& map) {
  std::vector<CityKey> cities;
  for (const auto& [city, entry] : map) cities.push_back(city);
  return cities;
}

// The derivation of one table.
class TableGenerator {
 public:
  TableGenerator(const OpenData& open_data, const GeneratorData& data,
                 const GeneratorOptions& options)
      : open_data_(open_data), data_(data), options_(options) {}

  // Returns the table and the notes.
  GeneratedTable Generate() {
    std::map<std::uint32_t, PrefixRecord> records = DeriveRecords();
    ResolveAreaCodes(records);
    ApplyOverrides(records);
    NoteRenames(records);
    GeneratedTable table;
    for (const auto& [prefix, record] : records) {
      table.bytes += Gbk(FormatPrefixRecord(record));
      table.bytes += record::kLineEnd;
    }
    table.notes = std::move(notes_);
    return table;
  }

 private:
  // Returns `utf8` in GBK; throws GeneratorError for a character that GBK cannot hold.
  std::string Gbk(std::string_view utf8) const {
    std::string gbk;
    if (to_gbk_.Append(utf8, gbk) != text::ConversionProblem::kNone) {
      throw GeneratorError("no GBK form for the text " + std::string(utf8));
    }
    return gbk;
  }

  // Returns the carrier of the prefix's block, or null when blocks.txt lists none.
  const BlockCarrier* Carrier(std::uint32_t prefix) const {
    const std::string digits = std::to_string(prefix);
    for (std::size_t length : {4, 3}) {
      const auto it = data_.blocks.find(digits.substr(0, length));
      if (it != data_.blocks.end()) return &it->second;
    }
    return nullptr;
  }

  // Derives a record, without its area code, for every prefix that the geocoding data
  // locates: the description of its numbers, prefix + 0000, which is the same for every
  // number of a prefix.
  std::map<std::uint32_t, PrefixRecord> DeriveRecords() {
    std::map<std::uint32_t, PrefixRecord> records;
    std::set<std::string> unlisted_blocks;
    std::map<std::string, std::size_t> disagreements;  // the carrier data's entry, prefixes
    for (std::uint32_t prefix = kFirstPrefix; prefix <= kLastPrefix; ++prefix) {
      const BlockCarrier* carrier = Carrier(prefix);
      if (!options_.all_blocks && (carrier == nullptr || carrier->family.empty())) continue;
      const std::string digits = std::to_string(prefix);
      const std::optional<PrefixMap::Match> match = open_data_.places.Find(digits + "0000");
      if (!match) continue;
      const std::string description(match->text);
      const std::optional<Place> place = LocatePlace(data_, description);
      if (!place) continue;
      if (carrier == nullptr) {
        unlisted_blocks.insert(digits.substr(0, 3));
        continue;
      }
      const std::optional<PrefixMap::Match> issuer = open_data_.carriers.Find(digits + "0000");
      if (issuer && issuer->text != std::string(kCarrierNamePrefix) + carrier->carrier) {
        ++disagreements[std::string(issuer->prefix) + " " + std::string(issuer->text) +
                        ", blocks.txt " + carrier->carrier];
      }
      if (place->cities.size() != 1) {
        throw GeneratorError("prefix " + digits + " names several cities: " + description);
      }
      records[prefix] = {
          digits, "", place->province, place->cities.front(),
          ShortProvince(place->province) + carrier->carrier + carrier->family + "卡"};
      if (place->renames.front() != nullptr) renamed_prefixes_[prefix] = place->renames.front();
    }
    if (!unlisted_blocks.empty()) {
      std::string blocks;
      for (const std::string& block : unlisted_blocks) blocks += " " + block;
      throw GeneratorError("blocks without a carrier in blocks.txt:" + blocks);
    }
    if (!disagreements.empty()) {
      std::string message = "blocks.txt and the carrier data disagree:";
      for (const auto& [entry, count] : disagreements) {
        message += "\n  " + entry + " (" + std::to_string(count) + " prefixes)";
      }
      throw GeneratorError(message);
    }
    return records;
  }

  // Returns the area code of a city from the city map, adding to `problems` when there is
  // none or two, and noting where the curated lists overrule the fixed-line data.
  std::string AreaCode(const CityKey& city, std::vector<std::string>& problems) {
    if (const auto note = city_codes_.notes.find(city); note != city_codes_.notes.end()) {
      notes_.push_back(note->second);
    }
    if (const auto code = city_codes_.codes.find(city); code != city_codes_.codes.end()) {
      return code->second;
    }
    const auto unsettled = city_codes_.unsettled.find(city);
    problems.push_back(
        city.first + " " + city.second + ": " +
        (unsettled == city_codes_.unsettled.end() ? "no area code" : unsettled->second));
    return "";
  }

  // Fills in the area code of every record.
  void ResolveAreaCodes(std::map<std::uint32_t, PrefixRecord>& records) {
    city_codes_ = MapCityAreaCodes(open_data_.places, data_);
    std::map<CityKey, std::string> codes;
    std::vector<std::string> problems;
    for (auto& [prefix, record] : records) {
      const CityKey city{record.province, record.city};
      auto it = codes.find(city);
      if (it == codes.end()) it = codes.emplace(city, AreaCode(city, problems)).first;
      record.area_code = it->second;
    }
    if (!problems.empty()) {
      std::string message = "cities to add to area_codes.txt:";
      for (const std::string& problem : problems) message += "\n  " + problem;
      throw GeneratorError(message);
    }
    // An entry may serve only blocks outside the shipped table, so only a run over every
    // block can tell that it serves none.
    for (const auto& [file, cities] :
         {std::pair{"area_codes.txt", CityKeys(data_.area_codes)},
          std::pair{"area_code_mergers.txt", CityKeys(data_.mergers)}}) {
      for (const CityKey& city : cities) {
        if (options_.all_blocks && !codes.contains(city)) {
          notes_.push_back(std::string(file) + ": no record has the city " + city.first + " " +
                           city.second);
        }
      }
    }
    codes_ = std::move(codes);
  }
  // Applies the gaps and the fixed rows, noting each that changes the derived table.
  void ApplyOverrides(std::map<std::uint32_t, PrefixRecord>& records) {
    for (const Gap& gap : data_.gaps) {
      std::size_t located = 0;
      for (std::uint32_t prefix = gap.first; prefix <= gap.last; ++prefix) {
        located += records.erase(prefix);
      }
      if (located > 0) {
        notes_.push_back("gap " + std::to_string(gap.first) + "-" + std::to_string(gap.last) +
                         ": leaves out " + std::to_string(located) +
                         " prefixes that the data locates");
      }
    }
    for (const PrefixRecord& row : data_.fixed_rows) {
      const auto code = codes_.find({row.province, row.city});
      if (code == codes_.end()) {
        throw GeneratorError("fixed row " + FormatPrefixRecord(row) +
                             ": no derived record has its city; spell it as the data does, "
                             "or rename the city in cities.txt");
      }
      if (code->second != row.area_code) {
        throw GeneratorError("fixed row " + FormatPrefixRecord(row) + ": the city's area code is " +
                             code->second);
      }
      const std::uint32_t prefix = static_cast<std::uint32_t>(std::stoul(row.prefix));
      const auto derived = records.find(prefix);
      if (derived == records.end()) {
        notes_.push_back("fixed row " + FormatPrefixRecord(row) + " (the data locates no number)");
      } else if (derived->second != row) {
        notes_.push_back("fixed row " + FormatPrefixRecord(row) + " (the data gives " +
                         FormatPrefixRecord(derived->second) + ")");
      }
      records[prefix] = row;
    }
  }

  // Notes how many records of the table each rename has given their name, after the
  // overrides.
  void NoteRenames(const std::map<std::uint32_t, PrefixRecord>& records) {
    std::map<const Rename*, std::size_t> counts;
    for (const auto& [prefix, rename] : renamed_prefixes_) {
      const auto record = records.find(prefix);
      if (record != records.end() && record->second.city == rename->name) ++counts[rename];
    }
    for (const auto& [old_city, rename] : data_.renames) {
      notes_.push_back("renames.txt: " + old_city.first + " " + old_city.second + " is " +
                       rename.name + " since " + std::to_string(rename.year) + ": " +
                       std::to_string(counts[&rename]) + " records");
    }
  }

  const OpenData& open_data_;
  const GeneratorData& data_;
  const GeneratorOptions& options_;
  CityAreaCodes city_codes_;
  std::map<CityKey, std::string> codes_;
  std::map<std::uint32_t, const Rename*> renamed_prefixes_;
  std::vector<std::string> notes_;
  const text::Converter to_gbk_{text::Charset::kUtf8, text::Charset::kGbk,
                                text::Replacement::kFail};
};

}  // namespace

std::string DivisionListBytes(const GeneratorData& data) {
  const text::Converter to_gbk{text::Charset::kUtf8, text::Charset::kGbk, text::Replacement::kFail};
  std::string bytes;
  for (const auto& [province, city] : data.divisions) {
    const std::string line = province + "," + city;
    if (to_gbk.Append(line, bytes) != text::ConversionProblem::kNone) {
      throw GeneratorError("no GBK form for the division " + line);
    }
    bytes += record::kLineEnd;
  }
  return bytes;
}

GeneratedTable GenerateTable(const OpenData& open_data, const GeneratorData& data,
                             const GeneratorOptions& options) {
  return TableGenerator(open_data, data, options).Generate();
}

}  // namespace movaro::tablegen
