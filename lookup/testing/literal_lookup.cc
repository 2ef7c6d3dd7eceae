#include "lookup/testing/literal_lookup.h"

#include "lookup/key_index.h"
#include "lookup/table.h"
#include "lookup/testing/text_operations.h"
#include "movaro.h"

namespace movaro::testing {
namespace {

const char kLineEnd[] = "\r\n";
const char kFieldSeparator[] = ",";

}  // namespace

Text LookupNumber(Text& number) {
  if (Length(number.get()) < kKeyLength) return Text(kEmptyText);
  number = LeftPart(number.get(), static_cast<long>(kKeyLength));
  const char* table = TableText();
  return AnswerAtPosition(table, Find(table, number.get()));
}

Text AnswerAtPosition(const char* table, long position) {
  // A key that occurs nowhere has no record; taking the window from the table's start
  // would answer with the first record, so the window stays empty instead.
  const Text window =
      position > 0 ? MiddlePart(table, position, static_cast<long>(kWindowLength)) : Text();

  TextList fields;
  if (Find(window.get(), kLineEnd) != -1) {
    const TextList lines = Split(window.get(), kLineEnd);
    fields = Split(lines[1], kFieldSeparator);
  } else {
    fields = Split(window.get(), kFieldSeparator);
  }
  return Join({MOVARO_LABEL_AREA_CODE, fields[2], kLineEnd, MOVARO_LABEL_PROVINCE, fields[3],
               kLineEnd, MOVARO_LABEL_CITY, fields[4], kLineEnd, MOVARO_LABEL_CARD_TYPE, fields[5],
               kLineEnd});
}

Text LiteralAnswer(const char* number) {
  Text input = number != nullptr ? CopyText(number, Length(number)) : Text(kEmptyText);
  return LookupNumber(input);
}

}  // namespace movaro::testing
