#ifndef MOVARO_LOOKUP_TESTING_ANSWER_CASES_H_
#define MOVARO_LOOKUP_TESTING_ANSWER_CASES_H_

#include <string>

// Numbers and the fields of their answers from the shipped table, in GBK. Both the Linux
// tests and the Windows harness run this one table, so the two builds cannot drift.
namespace movaro::testing {

struct AnswerCase {
  const char* number;
  // Fields of the four answer lines; null where the record line has no such piece.
  const char* area_code;
  const char* province;
  const char* city;
  const char* card_type;
};

inline constexpr AnswerCase kAnswerCases[] = {
    // first record, three-digit area code
    {"1300000", "010", "\xB1\xB1\xBE\xA9\xCA\xD0", "\xB1\xB1\xBE\xA9\xCA\xD0",
     "\xB1\xB1\xBE\xA9\xC1\xAA\xCD\xA8GSM\xBF\xA8"},
    // four-digit area code
    {"1300001", "0519", "\xBD\xAD\xCB\xD5\xCA\xA1", "\xB3\xA3\xD6\xDD\xCA\xD0",
     "\xBD\xAD\xCB\xD5\xC1\xAA\xCD\xA8\xC8\xE7\xD2\xE2\xCD\xA8\xBF\xA8"},
    // one of the shortest lines
    {"1300771", "0971", "\xC7\xE0\xBA\xA3", "\xCE\xF7\xC4\xFE",
     "\xC7\xE0\xBA\xA3\xC1\xAA\xCD\xA8GSM\xBF\xA8"},
    // 49-byte line: window ends with its CR LF
    {"1301298", "0531", "\xC9\xBD\xB6\xAB\xCA\xA1", "\xBC\xC3\xC4\xCF\xCA\xD0",
     "\xC9\xBD\xB6\xAB\xC1\xAA\xCD\xA8\xC7\xE0\xB4\xBA\xCE\xEF\xD3\xEF\xD0\xA3\xD4\xB0\xBF\xA8"},
    // 51-byte line: window holds no CR LF
    {"1303002", "0451", "\xBA\xDA\xC1\xFA\xBD\xAD\xCA\xA1", "\xB9\xFE\xB6\xFB\xB1\xF5\xCA\xD0",
     "\xBA\xDA\xC1\xFA\xBD\xAD\xC1\xAA\xCD\xA8\xD0\xA3\xD4\xB0\xC7\xD7\xC7\xE9\xBF\xA8"},
    // the 48-byte line
    {"1382214", "020", "\xB9\xE3\xB6\xAB\xCA\xA1", "\xB9\xE3\xD6\xDD\xCA\xD0",
     "\xB9\xE3\xB6\xAB\xD2\xC6\xB6\xAF\xD2\xBB\xBF\xA8\xCB\xAB\xBA\xC5\xB8\xB1\xBA\xC5\xBF\xA8"},
    // last record: window cut at the end
    {"1899999", "0991", "\xD0\xC2\xBD\xAE", "\xCE\xDA\xC2\xB3\xC4\xBE\xC6\xEB",
     "\xD0\xC2\xBD\xAE\xB5\xE7\xD0\xC5"
     "CDMA\xBF\xA8"},
    // exactly seven bytes
    {"1393939", "0393", "\xBA\xD3\xC4\xCF\xCA\xA1", "\xE5\xA7\xD1\xF4\xCA\xD0",
     "\xBA\xD3\xC4\xCF\xD2\xC6\xB6\xAF\xC8\xAB\xC7\xF2\xCD\xA8\xBF\xA8"},
    // only the first seven bytes count
    {"139393905878", "0393", "\xBA\xD3\xC4\xCF\xCA\xA1", "\xE5\xA7\xD1\xF4\xCA\xD0",
     "\xBA\xD3\xC4\xCF\xD2\xC6\xB6\xAF\xC8\xAB\xC7\xF2\xCD\xA8\xBF\xA8"},
    // key found at the third byte of the first line
    {"00000,0 and more", "010", "\xB1\xB1\xBE\xA9\xCA\xD0", "\xB1\xB1\xBE\xA9\xCA\xD0",
     "\xB1\xB1\xBE\xA9\xC1\xAA\xCD\xA8GSM\xBF\xA8"},
    // key found at the first comma of the first line
    {",010,\xB1\xB1", "010", "\xB1\xB1\xBE\xA9\xCA\xD0", "\xB1\xB1\xBE\xA9\xCA\xD0",
     "\xB1\xB1\xBE\xA9\xC1\xAA\xCD\xA8GSM\xBF\xA8"},
    // key found inside a field: fewer than five pieces
    {"\xB1\xB1\xBE\xA9\xCA\xD0,", "\xB1\xB1\xBE\xA9\xCA\xD0",
     "\xB1\xB1\xBE\xA9\xC1\xAA\xCD\xA8GSM\xBF\xA8", nullptr, nullptr},
    // three two-byte characters and a digit pass the length test
    {"\xB1\xB1\xBE\xA9\xCA\xD0"
     "1",
     "", "", "", ""},
    // block without records
    {"1540000", "", "", "", ""},
    // gap inside block 130
    {"1300002", "", "", "", ""},
    // seven letters
    {"abcdefg", "", "", "", ""},
};

// Numbers shorter than seven bytes: their answer is empty and nothing is written.
inline constexpr const char* kShortNumbers[] = {"", "1", "130000", "\xB1\xB1\xBE\xA9"};

// Returns the four-line answer text that a case's fields make.
inline std::string ExpectedAnswer(const AnswerCase& c) {
  auto line = [](const char* label, const char* field) {
    return std::string(label) + (field != nullptr ? field : "") + "\r\n";
  };
  return line("\xA1\xBE\xC7\xF8  \xBA\xC5\xA1\xBF", c.area_code) +
         line("\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xA1\xA1\xBF", c.province) +
         line("\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xD0\xA1\xBF", c.city) +
         line("\xA1\xBE\xC0\xE0  \xB1\xF0\xA1\xBF", c.card_type);
}

}  // namespace movaro::testing

#endif  // MOVARO_LOOKUP_TESTING_ANSWER_CASES_H_
