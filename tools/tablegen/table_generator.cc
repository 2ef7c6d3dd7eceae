#include "tools/tablegen/table_generator.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "text/encoding.h"

namespace movaro::tablegen {
namespace {

using record::FormatPrefixRecord;
using record::PrefixRecord;

constexpr std::uint32_t kFirstPrefix = 1300000;
constexpr std::uint32_t kLastPrefix = 1999999;
constexpr std::string_view kCountryOnly = "中国";
constexpr std::string_view kCityListSeparator = "、";

// A located description: its province value and the city or cities it names.
struct Place {
  std::string province;
  std::vector<std::string> cities;
  std::vector<const Rename*> renames;  // for each city, the rename that gave its name, or null
};

// The area codes that the fixed-line data gives a city: codes that name it alone and codes
// that name it among others.
struct CodeEvidence {
  std::set<std::string> alone;
  std::set<std::string> shared;
};

// Returns the codes of `codes` joined by ", ".
std::string JoinCodes(const std::set<std::string>& codes) {
  std::string joined;
  for (const std::string& code : codes) joined += (joined.empty() ? "" : ", ") + code;
  return joined;
}

// Returns `province` less a final 省 or 市: the province's name in a card type.
std::string ShortProvince(const std::string& province) {
  for (std::string_view ending : {"省", "市"}) {
    if (province.size() > ending.size() && province.ends_with(ending)) {
      return province.substr(0, province.size() - ending.size());
    }
  }
  return province;
}

// The derivation of one table.
class TableGenerator {
 public:
  TableGenerator(const Geocoder& geocoder, const GeneratorData& data,
                 const GeneratorOptions& options)
      : geocoder_(geocoder), data_(data), options_(options) {}

  // Returns the table and the notes.
  GeneratedTable Generate() {
    CollectAreaCodes();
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

  // Splits a description into its province and cities; nullopt when it names no location.
  std::optional<Place> Locate(const std::string& description) const {
    if (description.empty() || description == kCountryOnly) return std::nullopt;
    const std::pair<std::string, std::string>* best = ProvinceSpelling(data_, description);
    if (best == nullptr) throw GeneratorError("no province in provinces.txt for " + description);
    Place place{best->second, {}, {}};
    const std::string rest = description.substr(best->first.size());
    if (rest.empty()) {
      place.cities.push_back(place.province);
      place.renames.push_back(nullptr);
      return place;
    }
    std::size_t start = 0;
    for (std::size_t sep; (sep = rest.find(kCityListSeparator, start)) != std::string::npos;
         start = sep + kCityListSeparator.size()) {
      AddCity(place, rest.substr(start, sep - start));
    }
    AddCity(place, rest.substr(start));
    return place;
  }

  // Adds the name that records carry for the source's city name to `place`: its short name
  // from cities.txt, then its current name from renames.txt.
  void AddCity(Place& place, const std::string& source) const {
    const auto it = data_.city_names.find({place.province, source});
    const std::string name = it == data_.city_names.end() ? source : it->second;
    const auto renamed = data_.renames.find({place.province, name});
    const bool is_renamed = renamed != data_.renames.end();
    place.cities.push_back(is_renamed ? renamed->second.name : name);
    place.renames.push_back(is_renamed ? &renamed->second : nullptr);
  }

  // Asks the geocoder about fixed-line numbers under every area code: a number under a
  // code is described by the city or cities that the code serves. Local numbers begin
  // with every two digits from 10 to 99 and have seven or eight digits.
  void CollectAreaCodes() {
    std::vector<std::string> codes = {"10"};
    for (int code = 20; code <= 29; ++code) codes.push_back(std::to_string(code));
    for (int code = 300; code <= 999; ++code) codes.push_back(std::to_string(code));
    for (const std::string& code : codes) {
      for (int lead = 10; lead <= 99; ++lead) {
        for (std::size_t length : {7, 8}) {
          const std::string number = code + std::to_string(lead) + std::string(length - 2, '0');
          const std::optional<Place> place = Locate(geocoder_.Describe(std::stoull(number)));
          if (!place) continue;
          for (const std::string& city : place->cities) {
            CodeEvidence& evidence = evidence_[{place->province, city}];
            (place->cities.size() == 1 ? evidence.alone : evidence.shared).insert("0" + code);
          }
        }
      }
    }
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

  // Derives a record, without its area code, for every prefix that the geocoder locates.
  std::map<std::uint32_t, PrefixRecord> DeriveRecords() {
    std::map<std::uint32_t, PrefixRecord> records;
    std::set<std::string> unlisted_blocks;
    for (std::uint32_t prefix = kFirstPrefix; prefix <= kLastPrefix; ++prefix) {
      const BlockCarrier* carrier = Carrier(prefix);
      if (!options_.all_blocks && (carrier == nullptr || carrier->family.empty())) continue;
      const std::string description = geocoder_.Describe(std::uint64_t{prefix} * 10000);
      const std::optional<Place> place = Locate(description);
      if (!place) continue;
      if (carrier == nullptr) {
        unlisted_blocks.insert(std::to_string(prefix).substr(0, 3));
        continue;
      }
      if (place->cities.size() != 1) {
        throw GeneratorError("prefix " + std::to_string(prefix) +
                             " names several cities: " + description);
      }
      records[prefix] = {
          std::to_string(prefix), "", place->province, place->cities.front(),
          ShortProvince(place->province) + carrier->carrier + carrier->family + "卡"};
      if (place->renames.front() != nullptr) renamed_prefixes_[prefix] = place->renames.front();
    }
    if (!unlisted_blocks.empty()) {
      std::string blocks;
      for (const std::string& block : unlisted_blocks) blocks += " " + block;
      throw GeneratorError("blocks without a carrier in blocks.txt:" + blocks);
    }
    return records;
  }

  // Returns the area code of a city, adding to `problems` when there is none or two.
  std::string AreaCode(const CityKey& city, std::vector<std::string>& problems) {
    const auto evidence_it = evidence_.find(city);
    const CodeEvidence evidence =
        evidence_it == evidence_.end() ? CodeEvidence{} : evidence_it->second;
    const std::set<std::string>& found = evidence.alone.empty() ? evidence.shared : evidence.alone;
    const auto curated = data_.area_codes.find(city);
    if (curated != data_.area_codes.end()) {
      if (found.size() != 1 || *found.begin() != curated->second) {
        notes_.push_back("area code of " + city.first + " " + city.second + ": " + curated->second +
                         " from area_codes.txt; the fixed-line data gives " +
                         (found.empty() ? "none" : JoinCodes(found)));
      }
      return curated->second;
    }
    if (found.size() == 1) return *found.begin();
    problems.push_back(city.first + " " + city.second +
                       (found.empty() ? ": no area code" : ": area codes " + JoinCodes(found)));
    return "";
  }

  // Fills in the area code of every record.
  void ResolveAreaCodes(std::map<std::uint32_t, PrefixRecord>& records) {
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
    for (const auto& [city, code] : data_.area_codes) {
      if (options_.all_blocks && !codes.contains(city)) {
        notes_.push_back("area_codes.txt: no record has the city " + city.first + " " +
                         city.second);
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

  const Geocoder& geocoder_;
  const GeneratorData& data_;
  const GeneratorOptions& options_;
  std::map<CityKey, CodeEvidence> evidence_;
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

GeneratedTable GenerateTable(const Geocoder& geocoder, const GeneratorData& data,
                             const GeneratorOptions& options) {
  return TableGenerator(geocoder, data, options).Generate();
}

}  // namespace movaro::tablegen
