"""The lookups, through the extension movaro._native where the package has it, else through
ctypes alone (the 32-bit Windows Python, for which no extension is built)."""

import ctypes
import importlib.util
from typing import Iterable, List

from movaro import _ctypes_lookup
from movaro._answer import Answer
from movaro._library import load_zhm

_zhm = load_zhm()

# A missing extension is the documented fallback; one that is there but fails to import is an
# error, which import reports.
if importlib.util.find_spec("movaro._native") is not None:
    from movaro import _native

    _native.bind(ctypes.cast(_zhm, ctypes.c_void_p).value, Answer)
    WAY = "native"
    _lookup = _native.lookup
    _lookup_many = _native.lookup_many
    answer_rows = _native.answer_rows
else:
    _ctypes_lookup.bind(_zhm)
    WAY = "ctypes"
    _lookup = _ctypes_lookup.lookup
    _lookup_many = _ctypes_lookup.lookup_many
    answer_rows = _ctypes_lookup.answer_rows


def lookup(number: str) -> Answer:
    """Returns the Answer for `number`, a str, read as the movaro tool reads it: +86, 0086 or
    86 before 11 digits, spaces, hyphens, dots, parentheses and full-width forms are dropped or
    folded; anything else is looked up as written, by the first seven bytes of its GBK form. A
    number shorter than seven bytes, one that the table lacks and one that cannot be looked up
    (a NUL, a character that GBK lacks) give empty fields and found=False. Raises TypeError
    when `number` is not a str.

    >>> lookup("+86 139-3939-0587")
    Answer(prefix='1393939', area_code='0393', province='河南省', city='濮阳市', card_type='河南移动全球通卡', carrier='移动', found=True)
    >>> lookup("130").found
    False
    """
    return _lookup(number)


def lookup_many(numbers: Iterable[str]) -> List[Answer]:
    """Returns the Answers for `numbers`, in order, as lookup gives them: any iterable of str
    (a list, a pandas Series of str), or a one-dimensional NumPy array or Series of 64-bit
    integers, each read as its digits. Raises TypeError at the first item that is neither.
    Numbers with the same prefix share one Answer object. The batch runs without the GIL, so
    that threads answer batches at once.

    >>> [answer.city for answer in lookup_many(["13939390587", "13000001234"])]
    ['濮阳市', '北京市']
    """
    dtype = getattr(numbers, "dtype", None)
    if dtype is not None and dtype.kind in "iu":
        import numpy

        return _lookup_many(numpy.ascontiguousarray(numbers, dtype=numpy.int64))
    if dtype is not None and dtype.kind == "O":
        import numpy

        # The array itself (a Series's own): reading it costs less than making a list of it.
        return _lookup_many(numpy.asarray(numbers))
    if dtype is not None:
        # A temporary that only the call holds, which the extension reads without the GIL.
        return _lookup_many(numbers.tolist())
    return _lookup_many(numbers)
