#ifndef MOVARO_FRONTEND_TESTS_CORE_FRONT_END_CASES_H_
#define MOVARO_FRONTEND_TESTS_CORE_FRONT_END_CASES_H_

// Inputs of the two desktop programs and what the core makes of them, in UTF-8. The Linux
// tests and the Windows tests run these same tables, so the two programs cannot drift. The
// answers hold both for the shipped lookup library and for the tests' fake, which answers
// these prefixes as the shipped table does.
namespace movaro::core::testing {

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

// What the advanced window shows for a typed number, and what zhm is asked.
struct AdvancedQueryCase {
  const char* typed;
  // The number that zhm gets; null where the input is refused and zhm is not called.
  const char* asked;
  const char* result;
};

inline constexpr char kPuyangResult[] =
    "手机号码归属地：河南省濮阳市 区号0393 姓名:无记录 详细信息：河南移动全球通卡 号段1393939";
inline constexpr char kNumberHint[] = "请输入11位手机号码：中国大陆的手机号码是以1开头的11位数字";

inline constexpr AdvancedQueryCase kAdvancedQueryCases[] = {
    {"13939390587", "13939390587", kPuyangResult},
    {"+86 139-3939-0587", "13939390587", kPuyangResult},
    {"１３９　３９３９　０５８７", "13939390587", kPuyangResult},
    {"13000001234", "13000001234",  // a municipality names its place once
     "手机号码归属地：北京市 区号010 姓名:无记录 详细信息：北京联通GSM卡 号段1300000"},
    {"15400001234", "15400001234",  // a prefix that the table does not hold
     "手机号码归属地：未知 姓名:无记录 详细信息：号段1540000不在号段表中"},
    {"", nullptr, kNumberHint},
    {"1393939058", nullptr, kNumberHint},
    {"23939390587", nullptr, kNumberHint},
    {"1393939\U0001F6000587", nullptr, kNumberHint},
};

// What the main window passes to zhm for a typed text, and what it then shows in Text2.
struct QueryCase {
  const char* typed;
  // The GBK bytes that zhm gets.
  const char* passed;
  const char* shown;
};

inline constexpr char kPuyangAnswer[] =
    "【区  号】0393\r\n【所属省】河南省\r\n【所属市】濮阳市\r\n【类  别】河南移动全球通卡\r\n";
inline constexpr char kUnknownAnswer[] = "【区  号】\r\n【所属省】\r\n【所属市】\r\n【类  别】\r\n";

inline constexpr QueryCase kQueryCases[] = {
    {"", "", ""},
    {"139393", "139393", ""},                    // fewer than seven bytes
    {"河南省", "\xBA\xD3\xC4\xCF\xCA\xA1", ""},  // three characters, six bytes
    {"13939390587", "13939390587", kPuyangAnswer},
    {"139393905878", "139393905878", kPuyangAnswer},
    {"15400001234", "15400001234", kUnknownAnswer},
    {" 1393939", " 1393939", kUnknownAnswer},                         // spaces pass unchanged
    {"1393939\U0001F600\u0E010587", "1393939??0587", kPuyangAnswer},  // outside GBK, "?" each
    {"139\U0001F6003939", "139?3939", kUnknownAnswer},
};

}  // namespace movaro::core::testing

#endif  // MOVARO_FRONTEND_TESTS_CORE_FRONT_END_CASES_H_
