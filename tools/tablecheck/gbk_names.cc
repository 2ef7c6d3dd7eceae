#include "tools/tablecheck/gbk_names.h"

#include <array>
#include <cstdio>

namespace movaro::tablecheck {
namespace {

constexpr std::array<ProvinceName, 31> kProvinces = {{
    {{"\xB1\xB1\xBE\xA9\xCA\xD0", "北京市"}, 5748},
    {{"\xBD\xAD\xCB\xD5\xCA\xA1", "江苏省"}, 10933},
    {{"\xCC\xEC\xBD\xF2\xCA\xD0", "天津市"}, 2204},
    {{"\xC9\xBD\xB6\xAB\xCA\xA1", "山东省"}, 11467},
    {{"\xC9\xCF\xBA\xA3\xCA\xD0", "上海市"}, 4860},
    {{"\xB9\xE3\xB6\xAB\xCA\xA1", "广东省"}, 23669},
    {{"\xBA\xFE\xB1\xB1\xCA\xA1", "湖北省"}, 6615},
    {{"\xD5\xE3\xBD\xAD\xCA\xA1", "浙江省"}, 10965},
    {{"\xB8\xCA\xCB\xE0\xCA\xA1", "甘肃省"}, 2204},
    {{"\xBA\xD3\xB1\xB1\xCA\xA1", "河北省"}, 9526},
    {{"\xD6\xD8\xC7\xEC\xCA\xD0", "重庆市"}, 3887},
    {{"\xC1\xC9\xC4\xFE\xCA\xA1", "辽宁省"}, 6892},
    {{"\xCB\xC4\xB4\xA8\xCA\xA1", "四川省"}, 7615},
    {{"\xC9\xC2\xCE\xF7\xCA\xA1", "陕西省"}, 5068},
    {{"\xB0\xB2\xBB\xD5\xCA\xA1", "安徽省"}, 4550},
    {{"\xB8\xA3\xBD\xA8\xCA\xA1", "福建省"}, 5426},
    {{"\xBA\xA3\xC4\xCF\xCA\xA1", "海南省"}, 975},
    {{"\xB9\xE3\xCE\xF7\xCA\xA1", "广西省"}, 3985},
    {{"\xBD\xAD\xCE\xF7\xCA\xA1", "江西省"}, 3864},
    {{"\xC9\xBD\xCE\xF7\xCA\xA1", "山西省"}, 3741},
    {{"\xBA\xFE\xC4\xCF\xCA\xA1", "湖南省"}, 5945},
    {{"\xBA\xD3\xC4\xCF\xCA\xA1", "河南省"}, 9695},
    {{"\xC7\xE0\xBA\xA3", "青海"}, 584},
    {{"\xB9\xF3\xD6\xDD\xCA\xA1", "贵州省"}, 2923},
    {{"\xC4\xFE\xCF\xC4", "宁夏"}, 774},
    {{"\xD4\xC6\xC4\xCF\xCA\xA1", "云南省"}, 4005},
    {{"\xBC\xAA\xC1\xD6\xCA\xA1", "吉林省"}, 4363},
    {{"\xC4\xDA\xC3\xC9\xB9\xC5", "内蒙古"}, 4370},
    {{"\xD0\xC2\xBD\xAE", "新疆"}, 2425},
    {{"\xBA\xDA\xC1\xFA\xBD\xAD\xCA\xA1", "黑龙江省"}, 4941},
    {{"\xCE\xF7\xB2\xD8", "西藏"}, 276},
}};

constexpr std::array<GbkName, 4> kCarrierWords = {{
    {"\xD2\xC6\xB6\xAF", "移动"},
    {"\xC1\xAA\xCD\xA8", "联通"},
    {"\xB5\xE7\xD0\xC5", "电信"},
    {"\xB9\xE3\xB5\xE7", "广电"},
}};

}  // namespace

std::span<const ProvinceName> Provinces() { return kProvinces; }

std::span<const GbkName> CarrierWords() { return kCarrierWords; }

std::string Printable(std::string_view gbk) {
  for (const ProvinceName& province : kProvinces) {
    if (province.name.gbk == gbk) return std::string(province.name.utf8);
  }
  for (const GbkName& word : kCarrierWords) {
    if (word.gbk == gbk) return std::string(word.utf8);
  }
  std::string printable;
  for (const char c : gbk) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || byte < 0x20 || byte == 0x7F) {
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
