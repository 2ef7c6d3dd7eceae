#include "tools/tablecheck/table_checker.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "lookup/key_index.h"
#include "movaro.h"
#include "tools/record/prefix_record.h"
#include "tools/tablecheck/current_divisions.h"
#include "tools/tablecheck/gbk_names.h"

namespace movaro::tablecheck {
namespace {

// Digit runs this long or longer may only be prefixes: a search for seven digits must
// never hit inside a record.
constexpr std::size_t kLongestOtherDigitRun = 4;
constexpr std::size_t kMinCardType = 13;
constexpr std::size_t kMaxCardType = 22;

constexpr std::array<std::string_view, 10> kThreeDigitCodes = {"010", "020", "021", "022", "023",
                                                               "024", "025", "027", "028", "029"};

// The 22 blocks of the shipped table and the index of their carrier word in CarrierWords().
constexpr std::array<std::pair<std::string_view, int>, 22> kBlocks = {{
    {"130", 1}, {"131", 1}, {"132", 1}, {"133", 2}, {"134", 0}, {"135", 0}, {"136", 0}, {"137", 0},
    {"138", 0}, {"139", 0}, {"150", 0}, {"151", 0}, {"152", 0}, {"153", 2}, {"155", 1}, {"156", 1},
    {"157", 0}, {"158", 0}, {"159", 0}, {"186", 1}, {"188", 0}, {"189", 2},
}};

// The carrier words that the shipped blocks use: 移动, 联通, 电信.
constexpr std::size_t kShippedCarrierWords = 3;

// Returns whether `c` is an ASCII digit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns whether `c` is one of the ASCII bytes that a line may hold besides its CR LF.
bool IsAllowedAscii(char c) {
  return IsDigit(c) || c == ',' || std::string_view("ACDGMPSXe").find(c) != std::string_view::npos;
}

// Returns whether `text` is all ASCII digits.
bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

// Returns whether `lead` can begin a two-byte GBK character and `trail` can end one.
bool IsGbkPair(unsigned char lead, unsigned char trail) {
  return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

// Returns the byte as "0xHH".
std::string Hex(unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

// One pass over a table file.
class Checker {
 public:
  Checker(std::string_view bytes, const CheckOptions& options) : bytes_(bytes), options_(options) {}

  // Checks every line and returns the result.
  CheckResult Run() {
    std::size_t number = 0;
    for (std::size_t start = 0; start < bytes_.size();) {
      ++number;
      const std::size_t lf = bytes_.find('\n', start);
      const bool ended = lf != std::string_view::npos;
      std::string_view line = bytes_.substr(start, ended ? lf - start : std::string_view::npos);
      line_rules_.clear();
      if (!ended) {
        Report(number, "line-end", "the last line is not ended by CR LF");
      } else if (line.ends_with('\r')) {
        line.remove_suffix(1);
      } else {
        Report(number, "line-end", "LF without CR before it");
      }
      CheckLine(number, line);
      start = ended ? lf + 1 : bytes_.size();
    }
    result_.statistics = counter_.Statistics(bytes_.size());
    if (result_.statistics.records == 0) Report(1, "empty-table", "the file holds no record");
    return std::move(result_);
  }

 private:
  // Records a violation, once per rule and line.
  void Report(std::size_t line, std::string_view rule, std::string message) {
    if (!line_rules_.insert(std::string(rule)).second) return;
    ++result_.violation_count;
    if (result_.violations.size() < options_.max_violations) {
      result_.violations.push_back({line, std::string(rule), std::move(message)});
    }
  }

  // Returns how a message shows the field `gbk`.
  std::string Show(std::string_view gbk) const {
    return options_.show_field ? options_.show_field(gbk) : Printable(gbk);
  }

  // Returns how a message names line `number` of the file.
  std::string LineName(std::size_t number) const {
    return options_.line_name ? options_.line_name(number) : "line " + std::to_string(number);
  }

  // Checks the bytes of a line: NUL, CR, allowed ASCII, GBK pairs. A byte of 0x80 or more
  // steps over two bytes, as the lookup's scan does, so a lead byte at the line's end
  // would take the CR and hide the next line start from the scan.
  void CheckBytes(std::size_t number, std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
      const auto byte = static_cast<unsigned char>(line[i]);
      if (byte < 0x80) {
        if (byte == 0) {
          Report(number, "nul", "NUL byte at column " + std::to_string(i + 1));
        } else if (byte == '\r') {
          Report(number, "line-end", "CR without LF after it at column " + std::to_string(i + 1));
        } else if (!IsAllowedAscii(line[i])) {
          Report(number, "ascii",
                 "ASCII byte " + Hex(byte) + " at column " + std::to_string(i + 1) +
                     " is not allowed");
        }
        ++i;
        continue;
      }
      if (i + 1 >= line.size()) {
        Report(number, "encoding",
               "lead byte " + Hex(byte) + " at the line's end would take the CR");
      } else if (!IsGbkPair(byte, static_cast<unsigned char>(line[i + 1]))) {
        Report(number, "encoding",
               "bytes " + Hex(byte) + " " + Hex(static_cast<unsigned char>(line[i + 1])) +
                   " at column " + std::to_string(i + 1) + " are no GBK character");
      }
      i += 2;
    }
  }

  // Checks that runs of five or more digits occur only as the prefix at the line's start.
  void CheckDigitRuns(std::size_t number, std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
      if (!IsDigit(line[i])) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < line.size() && IsDigit(line[end])) ++end;
      if (i > 0 && end - i > kLongestOtherDigitRun) {
        Report(number, "digit-run",
               std::to_string(end - i) + " digits in a row at column " + std::to_string(i + 1) +
                   ": a search for a prefix could hit them");
      }
      i = end;
    }
  }

  // Checks one line without its CR LF.
  void CheckLine(std::size_t number, std::string_view line) {
    CheckBytes(number, line);
    // The lookup cuts a record window of kWindowLength bytes: a line of exactly one byte
    // less would leave a lone CR at its end, a longer one would be cut.
    if (line.size() == kWindowLength - 1) {
      Report(number, "line-length",
             "50 bytes: the 51-byte window would end in a lone CR that joins the card type");
    } else if (line.size() > kWindowLength) {
      Report(number, "line-length",
             std::to_string(line.size()) + " bytes: the 51-byte window would cut the line");
    }
    CheckDigitRuns(number, line);

    const std::optional<record::PrefixRecord> parsed = record::ParsePrefixRecord(line);
    if (!parsed) {
      const std::size_t fields = record::FieldCount(line);
      Report(number, "fields",
             std::to_string(fields) + " fields, not " + std::to_string(record::kFieldCount) + " (" +
                 std::to_string(fields - 1) + " commas)");
      return;
    }
    const record::PrefixRecord& r = *parsed;
    for (const auto& [name, value] :
         {std::pair<std::string_view, std::string_view>{"prefix", r.prefix},
          {"area_code", r.area_code},
          {"province", r.province},
          {"city", r.city},
          {"card_type", r.card_type}}) {
      if (value.empty()) Report(number, "empty-field", std::string(name) + " is empty");
    }
    CheckPrefix(number, r.prefix);
    CheckAreaCode(number, r.area_code);
    const bool province_ok = CheckProvince(number, r.province);
    const bool city_ok = CheckCity(number, r.city);
    if (province_ok && city_ok && !line_rules_.contains("encoding")) {
      CheckDivision(number, r.province, r.city);
    }
    if (province_ok) CheckCardType(number, r.prefix, r.province, r.card_type);
    CheckConsistency(number, r);
    counter_.Add(r, line.size());
  }

  // Checks the prefix: MOVARO_KEY_LENGTH digits, ascending, in a block of the table.
  void CheckPrefix(std::size_t number, std::string_view prefix) {
    if (!record::IsPrefix(prefix)) {
      Report(number, "prefix",
             "prefix " + Show(prefix) + " is not " + std::to_string(MOVARO_KEY_LENGTH) + " digits");
      return;
    }
    if (!last_prefix_.empty() && prefix <= last_prefix_) {
      Report(number, "order",
             "prefix " + std::string(prefix) + " does not follow " + last_prefix_ +
                 " in ascending order");
    }
    last_prefix_ = prefix;
    if (options_.all_blocks) {
      if (prefix[0] != '1' || prefix[1] < '3') {
        Report(number, "prefix", "prefix " + std::string(prefix) + " is not in blocks 130 to 199");
      }
    } else if (BlockCarrier(prefix) < 0) {
      Report(number, "prefix",
             "block " + std::string(prefix.substr(0, 3)) + " is none of the 22 blocks");
    }
  }

  // Returns the carrier word index of the prefix's block among the 22, or -1.
  static int BlockCarrier(std::string_view prefix) {
    for (const auto& [block, carrier] : kBlocks) {
      if (prefix.starts_with(block)) return carrier;
    }
    return -1;
  }

  // Checks the area code: one of the ten 3-digit codes, or 0, a digit 3 to 9 and two digits.
  void CheckAreaCode(std::size_t number, std::string_view code) {
    if (code.empty()) return;
    const bool three =
        std::find(kThreeDigitCodes.begin(), kThreeDigitCodes.end(), code) != kThreeDigitCodes.end();
    const bool four = code.size() == 4 && AllDigits(code) && code[0] == '0' && code[1] >= '3';
    if (!three && !four) {
      Report(number, "area-code",
             "area code " + Show(code) +
                 " is neither one of the ten 3-digit codes nor 0 and 3 digits, the first 3 to 9");
    }
  }

  // Checks that the province is one of the 31 and returns whether it is.
  bool CheckProvince(std::size_t number, std::string_view province) {
    if (province.empty()) return false;
    for (const GbkName& known : Provinces()) {
      if (known.gbk == province) return true;
    }
    Report(number, "province", "province " + Show(province) + " is none of the 31");
    return false;
  }

  // Checks that the city is 2 to 5 two-byte characters and returns whether it is.
  bool CheckCity(std::size_t number, std::string_view city) {
    if (city.empty()) return false;
    bool two_byte = city.size() % 2 == 0;
    for (std::size_t i = 0; two_byte && i < city.size(); i += 2) {
      two_byte = static_cast<unsigned char>(city[i]) >= 0x80;
    }
    if (!two_byte || city.size() < 4 || city.size() > 10) {
      Report(number, "city", "city " + Show(city) + " is not 2 to 5 GBK characters");
      return false;
    }
    return true;
  }

  // Checks that the city is a current division of its province.
  void CheckDivision(std::size_t number, std::string_view province, std::string_view city) {
    if (!options_.current_divisions || IsCurrentDivision(province, city)) return;
    Report(number, "division",
           "city " + Show(city) + " is no current division of " + Show(province));
  }

  // Checks the card type: short province name, carrier word, brand, 卡.
  void CheckCardType(std::size_t number, std::string_view prefix, std::string_view province,
                     std::string_view card) {
    if (card.empty()) return;
    const std::string_view short_name = ShortProvince(province);
    const GbkName* word = CarrierWordOf(province, card);
    int carrier = word == nullptr ? -1 : static_cast<int>(word - CarrierWords().data());
    if (!options_.all_blocks && carrier >= static_cast<int>(kShippedCarrierWords)) carrier = -1;
    const std::size_t brand_length =
        carrier < 0 ? 0 : card.size() - short_name.size() - 4 - kGbkCard.size();
    if (carrier < 0 || !card.ends_with(kGbkCard) ||
        card.size() < short_name.size() + 4 + kGbkCard.size() ||
        (!options_.all_blocks && brand_length == 0)) {
      Report(number, "card-type",
             "card type " + Show(card) + " is not " + Show(short_name) +
                 (options_.all_blocks ? ", a carrier word, an optional brand and 卡"
                                      : ", 移动/联通/电信, a brand and 卡"));
      return;
    }
    if (!options_.all_blocks) {
      if (card.size() < kMinCardType || card.size() > kMaxCardType) {
        Report(number, "card-type",
               "card type " + Show(card) + " is " + std::to_string(card.size()) +
                   " bytes, not 13 to 22");
      }
      if (word->gbk == kGbkTelecom && !card.ends_with(kGbkTelecomCdmaCard)) {
        Report(number, "card-type", "card type " + Show(card) + " does not end in 电信CDMA卡");
      }
    }
    CheckCarrier(number, prefix, carrier);
  }

  // Checks that the carrier word of a card type is the one of its block.
  void CheckCarrier(std::size_t number, std::string_view prefix, int carrier) {
    if (!record::IsPrefix(prefix)) return;
    if (!options_.all_blocks) {
      const int expected = BlockCarrier(prefix);
      if (expected >= 0 && expected != carrier) {
        Report(number, "carrier",
               "block " + std::string(prefix.substr(0, 3)) + " is " +
                   std::string(CarrierWords()[expected].utf8) + ", the card type says " +
                   std::string(CarrierWords()[carrier].utf8));
      }
      return;
    }
    const auto [it, inserted] =
        group_carriers_.emplace(std::string(prefix.substr(0, 4)), std::make_pair(carrier, number));
    if (!inserted && it->second.first != carrier) {
      Report(number, "carrier",
             "prefixes " + it->first + "xxx are " +
                 std::string(CarrierWords()[it->second.first].utf8) + " at " +
                 LineName(it->second.second) + ", this card type says " +
                 std::string(CarrierWords()[carrier].utf8));
    }
  }

  // Checks that a city has one province and a province and city one area code.
  void CheckConsistency(std::size_t number, const record::PrefixRecord& r) {
    const std::string_view code = r.area_code;
    const std::string_view province = r.province;
    const std::string_view city = r.city;
    if (province.empty() || city.empty()) return;
    const auto [by_city, city_new] =
        city_provinces_.emplace(std::string(city), std::make_pair(std::string(province), number));
    if (!city_new && by_city->second.first != province) {
      Report(number, "city-province",
             "city " + Show(city) + " is under " + Show(by_city->second.first) + " at " +
                 LineName(by_city->second.second) + " and under " + Show(province) + " here");
    }
    if (code.empty()) return;
    const auto [by_pair, pair_new] = city_codes_.emplace(
        std::string(province) + "," + std::string(city), std::make_pair(std::string(code), number));
    if (!pair_new && by_pair->second.first != code) {
      Report(number, "city-area-code",
             Show(province) + " " + Show(city) + " has area code " + by_pair->second.first +
                 " at " + LineName(by_pair->second.second) + " and " + Show(code) + " here");
    }
  }

  std::string_view bytes_;
  const CheckOptions& options_;
  CheckResult result_;
  std::set<std::string> line_rules_;
  std::string last_prefix_;
  std::map<std::string, std::pair<int, std::size_t>> group_carriers_;
  std::unordered_map<std::string, std::pair<std::string, std::size_t>> city_provinces_;
  std::unordered_map<std::string, std::pair<std::string, std::size_t>> city_codes_;
  StatisticsCounter counter_;
};

}  // namespace

CheckResult CheckTable(std::string_view bytes, const CheckOptions& options) {
  return Checker(bytes, options).Run();
}

}  // namespace movaro::tablecheck
