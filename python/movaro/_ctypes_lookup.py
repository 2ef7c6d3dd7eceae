"""The answers of the Movaro library through ctypes alone, where the package has no extension
(the 32-bit Windows Python): the same answers as the extension's, in Python."""

import ctypes

from movaro import _gbk
from movaro._answer import LABELS as _LABELS
from movaro._answer import NO_ANSWER as _NO_ANSWER
from movaro._answer import Answer
from movaro._library import MAX_ANSWER
from movaro._number import normalize

# The library's search key: the first seven bytes of a number.
_KEY_LENGTH = 7
_BUFFER_SIZE = MAX_ANSWER + 1
# How many answers lookup_many keeps at most.
_KNOWN_PREFIXES = 4096

# The carrier words that card types name; the extension takes them from the text layer's
# CarrierWord, and the tests hold the two to the same answers.
_CARRIERS = ("移动", "联通", "电信", "广电")

_zhm = None


def bind(zhm):
    """Answers through `zhm`, the library's function as _library.load_zhm binds it."""
    global _zhm
    _zhm = zhm


def _carrier(card_type):
    """Returns the carrier word that begins first in `card_type`, or ""."""
    found = [(at, word) for word in _CARRIERS for at in (card_type.find(word),) if at >= 0]
    return min(found)[1] if found else ""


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
    return Answer(prefix, *fields, _carrier(fields[3]), any(fields))


def lookup(number):
    """As movaro.lookup."""
    key = _key(number, "movaro.lookup")
    if key is None:
        return _NO_ANSWER
    buffer = ctypes.create_string_buffer(_BUFFER_SIZE)
    if type(key) is str:
        return _ask(key.encode("ascii"), buffer, key[:_KEY_LENGTH])
    return _ask(key, buffer)


def lookup_many(numbers):
    """As movaro.lookup_many."""
    if _is_integer_array(numbers):
        numbers = [str(number) for number in numbers.tolist()]
    elif hasattr(numbers, "dtype"):
        numbers = numbers.tolist()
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


def _is_integer_array(numbers):
    dtype = getattr(numbers, "dtype", None)
    return dtype is not None and dtype.kind == "i" and getattr(numbers, "ndim", 0) == 1


def answer_rows(numbers, mask, missing):
    """Returns what annotate builds its columns from, as the extension's answer_rows does: the
    int32 bytes of the index of each row's answer in the list of the answers' fields
    (area_code, province, city, card_type, carrier, found), -1 for a row without one, and that
    list. `numbers` is a list, or an int64 array whose rows `mask` marks missing; None, NaN and
    the items of `missing` are missing, int items are their digits."""
    import array

    if _is_integer_array(numbers):
        flags = mask.tolist() if mask is not None else [False] * len(numbers)
        numbers = [None if flag else str(number) for number, flag in zip(numbers.tolist(), flags)]
    answers = {}
    rows = array.array("i")
    fields = []
    for number in numbers:
        if number is None or any(number is item for item in missing) or (
                type(number) is float and number != number):
            rows.append(-1)
            continue
        if type(number) is int:
            number = str(number)
        answer = lookup(_checked(number))
        if not answer.prefix:
            rows.append(-1)
            continue
        index = answers.get(answer[1:])
        if index is None:
            index = answers[answer[1:]] = len(fields)
            fields.append(answer[1:])
        rows.append(index)
    return rows.tobytes(), fields


def _checked(number):
    if not isinstance(number, str):
        raise TypeError(f"movaro.annotate takes numbers as str, not {type(number).__name__} "
                        "(read number columns as text, for instance with dtype=str)")
    return number
