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
# How many answers lookup_many keeps at most.
_KNOWN_PREFIXES = 4096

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


def _is_bare(number):
    """Tells whether `number` is a str that normalising keeps as it is: 11 ASCII digits
    beginning with 1, as nearly every number of a batch is."""
    return (type(number) is str and len(number) == 11 and number.isascii() and number.isdigit()
            and number[0] == "1")


def _key(number, caller):
    """Returns what the library is asked for `number`: the bare number (a str of ASCII digits)
    when `number` normalises to one, else `number` as written in GBK (bytes); None when it
    cannot be looked up. Raises TypeError for anything but a str."""
    if not isinstance(number, str):
        raise TypeError(f"{caller} takes numbers as str, not {type(number).__name__} "
                        "(read number columns as text, for instance with dtype=str)")
    if _is_bare(number):
        return number
    bare = normalize(number)
    if bare is not None:
        return bare
    if "\0" in number:
        return None
    try:
        return _gbk.encode(number)
    except UnicodeEncodeError:
        return None


def _ask(key, buffer, prefix=None):
    """Returns the library's answer for `key`, written into `buffer`, which must be zeroed;
    `prefix` is the first seven bytes of `key` as text, when the caller has them."""
    _zhm(key, buffer)
    text = buffer.value
    if not text:
        return _NO_ANSWER
    # No byte of a GBK character is CR or LF, so the answer decodes as a whole.
    lines = _gbk.decode(text).split("\r\n")
    if len(lines) != 5 or lines[4] or not all(map(str.startswith, lines, _LABELS)):
        raise RuntimeError(f"movaro: the library gave an answer of unknown form: {text!r}")
    fields = [line[len(label):] for line, label in zip(lines, _LABELS)]
    if prefix is None:
        prefix = _gbk.decode(key[:_KEY_LENGTH])
    return Answer(prefix, *fields, any(fields))


def lookup(number):
    """Returns the Answer for `number`, a str, read as the movaro tool reads it. A number
    shorter than seven bytes, one that the table lacks and one that cannot be looked up (a NUL,
    a character that GBK lacks) give empty fields and found=False. Raises TypeError when
    `number` is not a str."""
    key = _key(number, "movaro.lookup")
    if key is None:
        return _NO_ANSWER
    buffer = ctypes.create_string_buffer(_BUFFER_SIZE)
    if type(key) is str:
        return _ask(key.encode("ascii"), buffer, key[:_KEY_LENGTH])
    return _ask(key, buffer)


def lookup_many(numbers):
    """Returns the Answers for the str of the iterable `numbers`, in order, as lookup gives
    them; raises TypeError at the first item that is not a str."""
    # Only the first seven bytes of a key matter, and batches share prefixes: the answers of
    # recent prefixes are kept, by the prefix of a bare number (a str) or by the seven bytes of
    # any other key. The store is kept small, so that it stays in the processor's caches and a
    # batch of ever new prefixes costs no more than lookup does.
    known = {}
    answers = []
    append = answers.append
    new_buffer = ctypes.create_string_buffer
    for number in numbers:
        # _is_bare, written out: a call per number would cost more than a lookup saves.
        if not (type(number) is str and len(number) == 11 and number.isascii()
                and number.isdigit() and number[0] == "1"):
            number = _key(number, "movaro.lookup_many")
            if number is None:
                append(_NO_ANSWER)
                continue
        prefix = number[:_KEY_LENGTH]
        answer = known.get(prefix)
        if answer is None:
            if len(known) == _KNOWN_PREFIXES:
                known.clear()
            # A new buffer is zeroed, and quicker to make than to clear.
            if type(prefix) is str:
                answer = _ask(prefix.encode("ascii"), new_buffer(_BUFFER_SIZE), prefix)
            else:
                answer = _ask(prefix, new_buffer(_BUFFER_SIZE))
            known[prefix] = answer
        append(answer)
    return answers
