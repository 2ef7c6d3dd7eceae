#include "text/result_writer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "text/encoding.h"

namespace movaro::text {
namespace {

// One number's result as the tool hands it to the writer.
struct Result {
  // The number as it was given.
  std::string_view number;
  // The first seven bytes of the number's GBK form, the key that the library looked up; empty
  // when there was no lookup.
  std::string_view prefix;
  // Whether the library gave a four-line answer; not for a number shorter than seven bytes.
  bool answered = false;
  text::AnswerFields fields;
};

const Result kFound = {
    "139393905878", "1393939", true, {"0393", "河南省", "濮阳市", "河南移动全球通卡"}};
const Result kNotFound = {"15400001234", "1540000", true, {"", "", "", ""}};
const Result kShort = {"123", "", false, {}};

std::string Write(Format format, Encoding encoding, const std::vector<Result>& results,
                  bool header = true, bool crlf = false) {
  ResultWriter writer(format, encoding, crlf);
  std::string out;
  if (header) writer.AppendHeader(out);
  for (const Result& result : results) {
    writer.AppendStart(result.number, result.prefix, out);
    writer.AppendFields(result.answered ? &result.fields : nullptr, out);
  }
  return out;
}

TEST(ResultWriterTest, WritesFoundNotFoundAndShortNumbersInEachFormat) {
  const std::vector<Result> results = {kFound, kNotFound, kShort, kFound};
  EXPECT_EQ(Write(Format::kText, Encoding::kUtf8, results),
            "【区  号】0393\n【所属省】河南省\n【所属市】濮阳市\n【类  别】河南移动全球通卡\n"
            "\n"
            "【区  号】\n【所属省】\n【所属市】\n【类  别】\n"
            "\n"
            "\n"
            "【区  号】0393\n【所属省】河南省\n【所属市】濮阳市\n【类  别】河南移动全球通卡\n");
  EXPECT_EQ(Write(Format::kTsv, Encoding::kUtf8, results),
            "number\tprefix\tarea_code\tprovince\tcity\tcard_type\tcarrier\n"
            "139393905878\t1393939\t0393\t河南省\t濮阳市\t河南移动全球通卡\t移动\n"
            "15400001234\t1540000\t\t\t\t\t\n"
            "123\t\t\t\t\t\t\n"
            "139393905878\t1393939\t0393\t河南省\t濮阳市\t河南移动全球通卡\t移动\n");
  EXPECT_EQ(Write(Format::kCsv, Encoding::kUtf8, results),
            "number,prefix,area_code,province,city,card_type,carrier\n"
            "139393905878,1393939,0393,河南省,濮阳市,河南移动全球通卡,移动\n"
            "15400001234,1540000,,,,,\n"
            "123,,,,,,\n"
            "139393905878,1393939,0393,河南省,濮阳市,河南移动全球通卡,移动\n");
  const std::string found_json =
      R"({"number":"139393905878","prefix":"1393939","found":true,"area_code":"0393",)"
      R"("province":"河南省",)"
      R"("city":"濮阳市","card_type":"河南移动全球通卡","carrier":"移动"})"
      "\n";
  EXPECT_EQ(
      Write(Format::kJson, Encoding::kUtf8, results),
      found_json +
          R"({"number":"15400001234","prefix":"1540000","found":false,"area_code":"",)"
          R"("province":"",)"
          R"("city":"","card_type":"","carrier":""})"
          "\n"
          R"({"number":"123","prefix":"","found":false,"area_code":"","province":"","city":"",)"
          R"("card_type":"","carrier":""})"
          "\n" +
          found_json);
}

TEST(ResultWriterTest, WritesTheCarrierThatTheCardTypeNamesInEachFormatAndEncoding) {
  // Card types in UTF-8 and the carrier word that each names.
  struct Case {
    const char* card_type;
    const char* carrier;
  } const cases[] = {{"河南移动全球通卡", "移动"},
                     {"北京联通GSM卡", "联通"},
                     {"新疆电信CDMA卡", "电信"},
                     {"北京广电5G卡", "广电"},
                     {"GSM", ""},
                     {"", ""}};
  for (const Encoding encoding : {Encoding::kUtf8, Encoding::kGbk}) {
    const text::Converter to_output(Encoding::kUtf8, encoding, text::Replacement::kFail);
    const auto in_output = [&to_output](std::string_view utf8) {
      std::string out;
      EXPECT_EQ(to_output.Append(utf8, out), text::ConversionProblem::kNone);
      return out;
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.card_type);
      // TSV and CSV take the fields in the output's encoding and write the word in it.
      const std::string card_type = in_output(c.card_type);
      const std::string carrier = in_output(c.carrier);
      const Result result = {"13800000000", "1380000", true, {"010", "", "", card_type}};
      EXPECT_EQ(Write(Format::kTsv, encoding, {result}, false),
                "13800000000\t1380000\t010\t\t\t" + card_type + "\t" + carrier + "\n");
      EXPECT_EQ(Write(Format::kCsv, encoding, {result}, false),
                "13800000000,1380000,010,,," + card_type + "," + carrier + "\n");
      // JSON takes UTF-8; the carrier is written as the city that holds the same word, with
      // escapes in GBK output.
      const Result utf8 = {"13800000000", "1380000", true, {"010", "", c.carrier, c.card_type}};
      const std::string line = Write(Format::kJson, encoding, {utf8});
      const std::string_view city_key = "\"city\":";
      const std::size_t city = line.find(city_key) + city_key.size();
      const std::string city_value = line.substr(city, line.find(',', city) - city);
      EXPECT_TRUE(line.ends_with(",\"carrier\":" + city_value + "}\n")) << line;
      EXPECT_EQ(nlohmann::json::parse(line)["carrier"], c.carrier);
      if (encoding == Encoding::kGbk) {
        EXPECT_TRUE(text::IsAscii(line)) << line;
      }
    }
  }
}

TEST(ResultWriterTest, EndsEveryLineWithCrLfWhenAsked) {
  const std::vector<Result> results = {kFound, kShort};
  struct Case {
    Format format;
    const char* out;
  } const cases[] = {
      {Format::kText,
       "【区  号】0393\r\n【所属省】河南省\r\n【所属市】濮阳市\r\n【类  别】河南移动全球通卡\r\n"
       "\r\n"},
      {Format::kTsv,
       "number\tprefix\tarea_code\tprovince\tcity\tcard_type\tcarrier\r\n"
       "139393905878\t1393939\t0393\t河南省\t濮阳市\t河南移动全球通卡\t移动\r\n"
       "123\t\t\t\t\t\t\r\n"},
      {Format::kCsv,
       "number,prefix,area_code,province,city,card_type,carrier\r\n"
       "139393905878,1393939,0393,河南省,濮阳市,河南移动全球通卡,移动\r\n"
       "123,,,,,,\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Write(c.format, Encoding::kUtf8, results, true, true), c.out);
  }
  const std::string json = Write(Format::kJson, Encoding::kUtf8, results, true, true);
  EXPECT_EQ(json.find("}\r\n{"), json.find('\n') - 2);
  EXPECT_TRUE(json.ends_with("}\r\n"));
}

TEST(ResultWriterTest, OneResultInTextIsTheAnswerAlone) {
  EXPECT_EQ(Write(Format::kText, Encoding::kUtf8, {kShort}), "");
  EXPECT_EQ(Write(Format::kText, Encoding::kGbk,
                  {{"1300000", "1300000", true, {"010", "", "", ""}}}, true, true),
            "\xA1\xBE\xC7\xF8  \xBA\xC5\xA1\xBF"
            "010\r\n"
            "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xA1\xA1\xBF\r\n"
            "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xD0\xA1\xBF\r\n"
            "\xA1\xBE\xC0\xE0  \xB1\xF0\xA1\xBF\r\n");
}

TEST(ResultWriterTest, EscapesTsvFieldsByCharacters) {
  const Result utf8 = {
      std::string_view("a\tb\\c\rd\ne\0f", 11), "a\tb\\c\r", true, {"\\", "", "", ""}};
  EXPECT_EQ(Write(Format::kTsv, Encoding::kUtf8, {utf8}, false),
            "a\\tb\\\\c\\rd\\ne\\0f\ta\\tb\\\\c\\r\t\\\\\t\t\t\t\n");
  // 0x5C, a backslash on its own, is the second byte of the GBK character 0x95 0x5C.
  const Result gbk = {"\x95\x5C\\\t", "\x95\x5C", true, {"", "", "", ""}};
  EXPECT_EQ(Write(Format::kTsv, Encoding::kGbk, {gbk}, false),
            "\x95\x5C\\\\\\t\t\x95\x5C\t\t\t\t\t\n");
}

TEST(ResultWriterTest, QuotesCsvFieldsThatNeedIt) {
  const Result result = {"a,b", "say \"hi\"", true, {"a\nb", "a\rb", "plain", "中文"}};
  EXPECT_EQ(Write(Format::kCsv, Encoding::kUtf8, {result}, false),
            "\"a,b\",\"say \"\"hi\"\"\",\"a\nb\",\"a\rb\",plain,中文,\n");
}

TEST(ResultWriterTest, WritesANulInCsvAsTheReplacementCharacter) {
  // CSV has no escape; a raw NUL would end the record for many readers.
  const Result result = {std::string_view("1\0,2", 4), std::string_view("\0", 1), false, {}};
  EXPECT_EQ(Write(Format::kCsv, Encoding::kUtf8, {result}, false),
            "\"1\xEF\xBF\xBD,2\",\xEF\xBF\xBD,,,,,\n");
  EXPECT_EQ(Write(Format::kCsv, Encoding::kGbk, {result}, false), "\"1?,2\",?,,,,,\n");
}

TEST(ResultWriterTest, JsonIsUtf8InsideAndAsciiInGbkOutput) {
  const Result result = {"\"1\\3\x01\t", "河南", true, {"0393", "河南省", "\xEF\xBF\xBD", ""}};
  for (const Encoding encoding : {Encoding::kUtf8, Encoding::kGbk}) {
    EXPECT_EQ(ResultWriter(Format::kJson, encoding, false).text_encoding(), Encoding::kUtf8);
    const std::string line = Write(Format::kJson, encoding, {result});
    ASSERT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    if (encoding == Encoding::kGbk) {
      EXPECT_TRUE(text::IsAscii(line)) << line;
    }
    const auto record = nlohmann::json::parse(line);
    EXPECT_EQ(record["number"], result.number);
    EXPECT_EQ(record["prefix"], result.prefix);
    EXPECT_EQ(record["province"], result.fields[1]);
    EXPECT_EQ(record["city"], result.fields[2]);
  }
}

}  // namespace
}  // namespace movaro::text
