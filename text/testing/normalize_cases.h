#ifndef MOVARO_TEXT_TESTING_NORMALIZE_CASES_H_
#define MOVARO_TEXT_TESTING_NORMALIZE_CASES_H_

// Numbers as people type them (UTF-8) and the bare number that NormalizeMobileNumber makes of
// each: the one table that every client's normalising is held to.
namespace movaro::text::testing {

// A typed number and the bare number that NormalizeMobileNumber makes of it.
struct NormalizeCase {
  const char* typed;
  // Null where the input is refused.
  const char* number;
};

inline constexpr NormalizeCase kNormalizeCases[] = {
    {"13939390587", "13939390587"},
    {" 139 3939 0587 ", "13939390587"},
    {"139-3939-0587", "13939390587"},
    {"139.3939.0587", "13939390587"},
    {"(139) 3939 0587", "13939390587"},
    {"139\t3939\n0587", "13939390587"},
    {"+86 139 3939 0587", "13939390587"},
    {"(+86) 139-3939-0587", "13939390587"},
    {"0086-13939390587", "13939390587"},
    {"8613939390587", "13939390587"},
    {"１３９３９３９０５８７", "13939390587"},          // full-width digits
    {"１３９　３９３９　０５８７", "13939390587"},      // and the ideographic space
    {"＋８６－１３９３９３９０５８７", "13939390587"},  // full-width plus and hyphen
    {"（１３９）３９３９．０５８７", "13939390587"},    // full-width parentheses and dot
    {"139\u00A03939\u20100587", "13939390587"},         // no-break space, Unicode hyphen
    {"139\u20143939\u22120587", "13939390587"},         // em dash, minus sign
    {"", nullptr},
    {"   ", nullptr},
    {"1393939058", nullptr},    // 10 digits
    {"139393905878", nullptr},  // 12 digits
    {"1393939O587", nullptr},   // letter O for zero
    {"abc", nullptr},
    {"23939390587", nullptr},    // 11 digits, not beginning with 1
    {"86139393905", nullptr},    // 86 before 9 digits
    {"8623939390587", nullptr},  // 86 before 11 digits that are no mobile number
    {"+86+8613939390587", nullptr},
    {"00861393939058", nullptr},         // 0086 before 10 digits
    {"+8613939390587+", nullptr},        // a plus behind the number
    {"139_3939_0587", nullptr},          // underscores group nothing
    {"1393939\U0001F6000587", nullptr},  // a character outside GBK
    {"１３９３９３９０５８７号", nullptr},
    {"\xFF"
     "13939390587",
     nullptr},                            // not UTF-8
    {"1393939058\xC0\xB7", nullptr},      // an overlong form of "7"
    {"1393939058\xED\xA0\x80", nullptr},  // an encoded surrogate
    {"1393939058\xE3\x80", nullptr},      // a sequence cut off at the end
};

}  // namespace movaro::text::testing

#endif  // MOVARO_TEXT_TESTING_NORMALIZE_CASES_H_
