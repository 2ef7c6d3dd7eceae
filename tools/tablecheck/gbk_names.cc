/*
 * Holds the GBK spellings that table fields are compared with, beside the UTF-8 forms that
 * messages use. A card type is matched by cutting the province to its short name and looking for a
 * carrier word right after it. All comparisons are on raw bytes, so nothing is converted here.
 */
#include "tools/tablecheck/gbk_names.h"

#include <array>
#include <cstdio>

namespace movaro::tablecheck {
namespace {

constexpr std::array<GbkName, 31> kProvinces = {{
    {"\xB1\xB1\xBE\xA9\xCA\xD0", "北京市"}, {"\xBD\xAD\xCB\xD5\xCA\xA1", "江苏省"},
    {"\xCC\xEC\xBD\xF2\xCA\xD0", "天津市"}, {"\xC9\xBD\xB6\xAB\xCA\xA1", "山东省"},
    {"\xC9\xCF\xBA\xA3\xCA\xD0", "上海市"}, {"\xB9\xE3\xB6\xAB\xCA\xA1", "广东省"},
    {"\xBA\xFE\xB1\xB1\xCA\xA1", "湖北省"}, {"\xD5\xE3\xBD\xAD\xCA\xA1", "浙江省"},
    {"\xB8\xCA\xCB\xE0\xCA\xA1", "甘肃省"}, {"\xBA\xD3\xB1\xB1\xCA\xA1", "河北省"},
    {"\xD6\xD8\xC7\xEC\xCA\xD0", "重庆市"}, {"\xC1\xC9\xC4\xFE\xCA\xA1", "辽宁省"},
    {"\xCB\xC4\xB4\xA8\xCA\xA1", "四川省"}, {"\xC9\xC2\xCE\xF7\xCA\xA1", "陕西省"},
    {"\xB0\xB2\xBB\xD5\xCA\xA1", "安徽省"}, {"\xB8\xA3\xBD\xA8\xCA\xA1", "福建省"},
    {"\xBA\xA3\xC4\xCF\xCA\xA1", "海南省"}, {"\xB9\xE3\xCE\xF7\xCA\xA1", "广西省"},
    {"\xBD\xAD\xCE\xF7\xCA\xA1", "江西省"}, {"\xC9\xBD\xCE\xF7\xCA\xA1", "山西省"},
    {"\xBA\xFE\xC4\xCF\xCA\xA1", "湖南省"}, {"\xBA\xD3\xC4\xCF\xCA\xA1", "河南省"},
    {"\xC7\xE0\xBA\xA3", "青海"},           {"\xB9\xF3\xD6\xDD\xCA\xA1", "贵州省"},
    {"\xC4\xFE\xCF\xC4", "宁夏"},           {"\xD4\xC6\xC4\xCF\xCA\xA1", "云南省"},
    {"\xBC\xAA\xC1\xD6\xCA\xA1", "吉林省"}, {"\xC4\xDA\xC3\xC9\xB9\xC5", "内蒙古"},
    {"\xD0\xC2\xBD\xAE", "新疆"},           {"\xBA\xDA\xC1\xFA\xBD\xAD\xCA\xA1", "黑龙江省"},
    {"\xCE\xF7\xB2\xD8", "西藏"},
}};

// The order matters: the checker's block table refers to these words by index, and it takes index
// 3 and above as outside the shipped blocks.
constexpr std::array<GbkName, 4> kCarrierWords = {{
    {"\xD2\xC6\xB6\xAF", "移动"},
    {"\xC1\xAA\xCD\xA8", "联通"},
    {"\xB5\xE7\xD0\xC5", "电信"},
    {"\xB9\xE3\xB5\xE7", "广电"},
}};

}  // namespace

std::span<const GbkName> Provinces() { return kProvinces; }

std::span<const GbkName> CarrierWords() { return kCarrierWords; }

std::string_view ShortProvince(std::string_view province) {
  // A value that is nothing but the ending stays whole; an empty short name would match the start
  // of any card type.
  if (province.size() > 2 &&
      (province.ends_with(kGbkProvinceEnding) || province.ends_with(kGbkCityEnding))) {
    // Either ending is one two-byte character: 北京市 goes from 6 bytes to 4, while 内蒙古 has no ending
    // and stays as it is.
    province.remove_suffix(2);
  }
  return province;
}

const GbkName* CarrierWordOf(std::string_view province, std::string_view card_type) {
  const std::string_view short_name = ShortProvince(province);
  if (!card_type.starts_with(short_name)) return nullptr;
  card_type.remove_prefix(short_name.size());
  for (const GbkName& word : kCarrierWords) {
    // For 江苏省 and 江苏联通如意通卡, 联通如意通卡 is left here and 联通 matches. The pointer goes into
    // kCarrierWords itself, since the checker subtracts the array's start from it to get the
    // index.
    if (card_type.starts_with(word.gbk)) return &word;
  }
  return nullptr;
}

std::string Printable(std::string_view gbk) {
  for (const GbkName& province : kProvinces) {
    if (province.gbk == gbk) return std::string(province.utf8);
  }
  for (const GbkName& word : kCarrierWords) {
    if (word.gbk == gbk) return std::string(word.utf8);
  }
  std::string printable;
  for (const char c : gbk) {
    // char may be signed; without the cast 0xB1 would be negative and reach the format
    // sign-extended.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || byte < 0x20 || byte == 0x7F) {
      // Room for the backslash, the x, two hex digits and the terminating NUL.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      printable += escaped;
    } else {
      printable += c;
    }
  }
  return printable;
}

}  // namespace movaro::tablecheck
