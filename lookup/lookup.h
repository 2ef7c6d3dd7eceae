#ifndef MOVARO_LOOKUP_LOOKUP_H_
#define MOVARO_LOOKUP_LOOKUP_H_

#include "lookup/text.h"

namespace movaro {

// GBK labels of the four answer lines, ten bytes each.
extern const char kAreaCodeLabel[];  // 【区  号】
extern const char kProvinceLabel[];  // 【所属省】
extern const char kCityLabel[];      // 【所属市】
extern const char kCardTypeLabel[];  // 【类  别】

// Returns the answer text for the number held by `number`: the empty text for fewer than
// seven bytes, otherwise four labelled lines cut from the record that the first seven
// bytes find in the table text. For seven bytes or more, `number` is left holding those
// seven bytes, the search key. A key the table does not hold, or a record line of fewer
// than five fields, gives empty fields under the four labels.
Text LookupNumber(Text& number);

}  // namespace movaro

#endif  // MOVARO_LOOKUP_LOOKUP_H_
