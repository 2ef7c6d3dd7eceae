"""What the package answers for a number, whichever way it reaches the library."""

from typing import NamedTuple


class Answer(NamedTuple):
    """Where a number was issued: the seven-digit prefix that the library looked up, as text
    (empty when the number was too short, or unusable, to look up), the area code, province,
    city and card type of that prefix, the carrier that the card type names (移动, 联通, 电信
    or 广电), and whether the table holds the prefix.

    >>> Answer("1393939", "0393", "河南省", "濮阳市", "河南移动全球通卡", "移动", True).carrier
    '移动'
    """

    prefix: str
    area_code: str
    province: str
    city: str
    card_type: str
    carrier: str
    found: bool


NO_ANSWER = Answer("", "", "", "", "", "", False)

# The labels that begin the answer's four lines (MOVARO_LABEL_* of movaro.h, there in GBK).
LABELS = ("【区  号】", "【所属省】", "【所属市】", "【类  别】")
