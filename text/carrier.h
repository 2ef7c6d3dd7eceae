#ifndef MOVARO_TEXT_CARRIER_H_
#define MOVARO_TEXT_CARRIER_H_

#include <string_view>

#include "text/charset.h"

// The carrier that an answer's card type names: one of the four network operators' words,
// 移动, 联通, 电信 and 广电, which every card type of the tables carries (河南移动全球通卡,
// 广东电信CDMA卡). The tool's carrier column, the UTF-8 interface, the Python package, the
// HTTP service and the SQL functions all take the word from here.
namespace movaro::text {

// Returns the carrier word that `card_type` (text in `charset`) names, in the same charset: the
// one of the four words that begins first, counted in whole characters, so that no word is
// found across the boundary of two GBK characters. Empty when it names none (an empty card
// type, for a prefix that the table lacks). The view points at static storage.
std::string_view CarrierWord(std::string_view card_type, Charset charset);

}  // namespace movaro::text

#endif  // MOVARO_TEXT_CARRIER_H_
