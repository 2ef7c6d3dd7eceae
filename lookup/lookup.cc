#include "lookup/lookup.h"

#include "lookup/table.h"

namespace movaro {

const char kAreaCodeLabel[] = "\xA1\xBE\xC7\xF8  \xBA\xC5\xA1\xBF";
const char kProvinceLabel[] = "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xA1\xA1\xBF";
const char kCityLabel[] = "\xA1\xBE\xCB\xF9\xCA\xF4\xCA\xD0\xA1\xBF";
const char kCardTypeLabel[] = "\xA1\xBE\xC0\xE0  \xB1\xF0\xA1\xBF";

namespace {

constexpr long kKeyLength = 7;
constexpr long kWindowLength = 51;
const char kLineEnd[] = "\r\n";
const char kFieldSeparator[] = ",";

}  // namespace

Text LookupNumber(Text& number) {
  if (Length(number.get()) < kKeyLength) return Text(kEmptyText);
  number = LeftPart(number.get(), kKeyLength);

  const char* table = TableText();
  const long position = Find(table, number.get());
  // A key that occurs nowhere has no record; taking the window from the table's start
  // would answer with the first record, so the window stays empty instead.
  const Text window = position > 0 ? MiddlePart(table, position, kWindowLength) : Text();

  TextList fields;
  if (Find(window.get(), kLineEnd) != -1) {
    const TextList lines = Split(window.get(), kLineEnd);
    fields = Split(lines[1], kFieldSeparator);
  } else {
    fields = Split(window.get(), kFieldSeparator);
  }
  return Join({kAreaCodeLabel, fields[2], kLineEnd, kProvinceLabel, fields[3], kLineEnd, kCityLabel,
               fields[4], kLineEnd, kCardTypeLabel, fields[5], kLineEnd});
}

}  // namespace movaro
