"""The cases that both SQL extensions are held to: a number as text, and the values of the
functions movaro_area_code, movaro_province, movaro_city, movaro_card_type and movaro_carrier
for it (None for SQL's NULL)."""

FUNCTIONS = ("movaro_area_code", "movaro_province", "movaro_city", "movaro_card_type",
             "movaro_carrier")
HENAN = ("0393", "河南省", "濮阳市", "河南移动全球通卡", "移动")
NONE = (None,) * len(FUNCTIONS)

TEXT_CASES = [
    ("13939390587", HENAN),
    ("+86 139-3939-0587", HENAN),
    ("００８６１３９３９３９０５８７", HENAN),
    ("13000001234", ("010", "北京市", "北京市", "北京联通GSM卡", "联通")),
    ("18999991234", ("0991", "新疆", "乌鲁木齐", "新疆电信CDMA卡", "电信")),
    # A gap of the table: the prefix is not in it.
    ("13000021234", NONE),
    ("", NONE),
    ("abc", NONE),
    # Seven digits are a prefix, not a number.
    ("1393939", NONE),
    ("139393905870", NONE),
]
