"""The answers of the Movaro library, one number at a time or a batch at a time."""

import ctypes
from typing import NamedTuple

from movaro import _gbk
from movaro._library import MAX_ANSWER, load_zhm
from movaro._number import normalize

_zhm = load_zhm()

# The library's search key: the first seven bytes of a number.
_KEY_LENGTH = 7
_BUFFER_SIZE = MAX_ANSWER + 1

# The labels that begin the answer's four lines (MOVARO_LABEL_* of movaro.h, there in GBK).
_LABELS = ("【区  号】", "【所属省】", "【所属市】", "【类  别】")


class Answer(NamedTuple):
    """Where a number was issued: the seven-digit prefix that the library looked up, as text
    (empty when the number was too short, or unusable, to look up), the area code, province,
    city and card type of that prefix, and whether the table holds it."""

    prefix: str
    area_code: str
    province: str
    city: str
    card_type: str
    found: bool


_NO_ANSWER = Answer("", "", "", "", "", False)


def _key(number, caller):
    """Returns the bytes that the library is asked for `number`, or None when `number` cannot
    be looked up: the bare number when it normalises to one, else `number` as written in GBK.
    Raises TypeError for anything but a str."""
    if not isinstance(number, str):
        raise TypeError(f"{caller} takes numbers as str, not {type(number).__name__} "
                        "(read number columns as text, for instance with dtype=str)")
    # Nearly every number of a batch is already bare.
    if len(number) == 11 and number.isascii() and number.isdigit() and number[0] == "1":
        return number.encode("ascii")
    bare = normalize(number)
    if bare is not None:
        return bare.encode("ascii")
    if "\0" in number:
        return None
    try:
        return _gbk.encode(number)
    except UnicodeEncodeError:
        return None


def _ask(key, buffer):
    """Returns the library's answer for `key`, written into `buffer`, which must be zeroed."""
    _zhm(key, buffer)
    text = buffer.value
    if not text:
        return _NO_ANSWER
    # No byte of a GBK character is CR or LF, so the answer decodes as a whole.
    lines = _gbk.decode(text).split("\r\n")
    if len(lines) != 5 or lines[4] or not all(map(str.startswith, lines, _LABELS)):
        raise RuntimeError(f"movaro: the library gave an answer of unknown form: {text!r}")
    fields = [line[len(label):] for line, label in zip(lines, _LABELS)]
    return Answer(_gbk.decode(key[:_KEY_LENGTH]), *fields, any(fields))


def lookup(number):
    """Returns the Answer for `number`, a str, read as the movaro tool reads it. A number
    shorter than seven bytes, one that the table lacks and one that cannot be looked up (a NUL,
    a character that GBK lacks) give empty fields and found=False. Raises TypeError when
    `number` is not a str."""
    key = _key(number, "movaro.lookup")
    if key is None:
        return _NO_ANSWER
    return _ask(key, ctypes.create_string_buffer(_BUFFER_SIZE))


def lookup_many(numbers):
    """Returns the Answers for the str of the iterable `numbers`, in order, as lookup gives
    them; raises TypeError at the first item that is not a str."""
    buffer = ctypes.create_string_buffer(_BUFFER_SIZE)
    # Only the first seven bytes of a key matter, and batches share prefixes.
    known = {}
    answers = []
    for number in numbers:
        key = _key(number, "movaro.lookup_many")
        if key is None:
            answers.append(_NO_ANSWER)
            continue
        key = key[:_KEY_LENGTH]
        answer = known.get(key)
        if answer is None:
            ctypes.memset(buffer, 0, _BUFFER_SIZE)
            answer = known[key] = _ask(key, buffer)
        answers.append(answer)
    return answers
