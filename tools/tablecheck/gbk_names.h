#ifndef MOVARO_TOOLS_TABLECHECK_GBK_NAMES_H_
#define MOVARO_TOOLS_TABLECHECK_GBK_NAMES_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The GBK texts that a table's fields are checked against, with their UTF-8 spelling for
// messages: the one list of the table's province values and carrier words, which the
// generator and the import read too. The checker reads GBK bytes and has no converter, so
// the texts are written here as bytes.
namespace movaro::tablecheck {

// A text as the table holds it (GBK) and as messages show it (UTF-8).
struct GbkName {
  std::string_view gbk;
  std::string_view utf8;
};

// Returns the 31 province values that a record may hold.
std::span<const GbkName> Provinces();

// Returns the carrier words: 移动, 联通, 电信 (the three of the shipped blocks) and 广电.
std::span<const GbkName> CarrierWords();

inline constexpr std::string_view kGbkProvinceEnding = "\xCA\xA1";   // 省
inline constexpr std::string_view kGbkCityEnding = "\xCA\xD0";       // 市
inline constexpr std::string_view kGbkCard = "\xBF\xA8";             // 卡
inline constexpr std::string_view kGbkTelecom = "\xB5\xE7\xD0\xC5";  // 电信
inline constexpr std::string_view kGbkTelecomCdmaCard =
    "\xB5\xE7\xD0\xC5"
    "CDMA\xBF\xA8";  // 电信CDMA卡

// Returns the short name of a `province` value as card types begin with it: the value less
// a final 省 or 市.
std::string_view ShortProvince(std::string_view province);

// Returns the carrier word that follows the short name of `province` at the start of
// `card_type`, or null when the card type begins otherwise.
const GbkName* CarrierWordOf(std::string_view province, std::string_view card_type);

// Returns `gbk` for a message: the UTF-8 spelling of a known province or carrier word,
// otherwise the text with each byte of 0x80 or more (and each control byte) as \xHH.
std::string Printable(std::string_view gbk);

}  // namespace movaro::tablecheck

#endif  // MOVARO_TOOLS_TABLECHECK_GBK_NAMES_H_
