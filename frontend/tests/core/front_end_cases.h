#ifndef MOVARO_FRONTEND_TESTS_CORE_FRONT_END_CASES_H_
#define MOVARO_FRONTEND_TESTS_CORE_FRONT_END_CASES_H_

// Inputs of the two desktop programs and what the core makes of them, in UTF-8. The Linux
// tests and the Windows tests run these same tables, so the two programs cannot drift. The
// answers hold both for the shipped lookup library and for the tests' fake, which answers
// these prefixes as the shipped table does.
namespace telvane::core::testing {

// What the advanced window shows for a typed number, and what zhm is asked.
struct AdvancedQueryCase {
  const char* typed;
  // The number that zhm gets; null where the input is refused and zhm is not called.
  const char* asked;
  const char* result;
};

inline constexpr char kPuyangResult[] =
    "手机号码归属地：河南濮阳市 0393 姓名:无 详细信息：河南移动全球通卡";
inline constexpr char kNumberHint[] = "请输入11位手机号码：中国大陆的手机号码是以1开头的11位数字";

inline constexpr AdvancedQueryCase kAdvancedQueryCases[] = {
    {"13939390587", "13939390587", kPuyangResult},
    {"+86 139-3939-0587", "13939390587", kPuyangResult},
    {"１３９　３９３９　０５８７", "13939390587", kPuyangResult},
    {"13000001234", "13000001234",  // a municipality names its place once
     "手机号码归属地：北京市 010 姓名:无 详细信息：北京联通GSM卡"},
    {"15400001234", "15400001234",  // a prefix that the table does not hold
     "手机号码归属地：未知 姓名:无 详细信息：号段1540000不在号段表中"},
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

}  // namespace telvane::core::testing

#endif  // MOVARO_FRONTEND_TESTS_CORE_FRONT_END_CASES_H_
