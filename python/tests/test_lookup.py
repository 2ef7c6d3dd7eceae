"""movaro.lookup and movaro.lookup_many against the library's known answers and the tool's."""

import math
import random
import sys
import threading

import pytest

import numpy
import pandas

import movaro
from conftest import as_row, ctypes_way, run_tool, table_prefixes

CARRIERS = ("移动", "联通", "电信", "广电")

Answer = movaro.Answer
NOTHING = Answer("", "", "", "", "", "", False)
PUYANG = Answer("1393939", "0393", "河南省", "濮阳市", "河南移动全球通卡", "移动", True)
BEIJING = Answer("1300000", "010", "北京市", "北京市", "北京联通GSM卡", "联通", True)


def unknown(prefix):
    return Answer(prefix, "", "", "", "", "", False)


CASES = [
    ("13939390587", PUYANG),
    ("139393905878", PUYANG),            # only the first seven bytes count
    ("1393939", PUYANG),
    ("+86 139-3939-0587", PUYANG),
    ("１３９　３９３９　０５８７", PUYANG),
    ("13000001234", BEIJING),
    # The longest answer of the table, whose record fills the library's window exactly.
    ("1303002", Answer("1303002", "0451", "黑龙江省", "哈尔滨市", "黑龙江联通校园亲情卡", "联通", True)),
    ("1301298", Answer("1301298", "0531", "山东省", "济南市", "山东联通青春物语校园卡", "联通", True)),
    ("1899999", Answer("1899999", "0991", "新疆", "乌鲁木齐", "新疆电信CDMA卡", "电信", True)),
    # The library finds seven bytes anywhere in a record line.
    (",010,北京", BEIJING._replace(prefix=",010,北")),
    ("15400001234", unknown("1540000")),  # a prefix the table lacks
    ("", NOTHING),
    ("130000", NOTHING),                 # six bytes
    ("1393939\0", NOTHING),              # a NUL: nothing to look up
    ("1393939\U0001F600", NOTHING),      # a character that GBK lacks
    ("1393939\udcff", NOTHING),          # a byte that was not UTF-8
    ("€€€1234", unknown("€€€1234")),  # 0x80 in code page 936
    ("河南省河", unknown("河南省\ufffd")),  # the key cuts a character
]


@pytest.mark.parametrize("number, answer", CASES)
def test_answers(number, answer):
    assert movaro.lookup(number) == answer
    assert movaro.lookup_many([number]) == [answer]


def test_the_tool_gives_the_same_answers(tool_path):
    numbers = [number for number, _ in CASES]
    for number, row in zip(numbers, run_tool(tool_path, numbers)):
        answer = movaro.lookup(number)
        assert as_row(answer) == row, repr(number)


@pytest.mark.parametrize("bad", [None, b"13939390587", 13939390587, math.nan, ["13939390587"]])
def test_anything_but_text_is_a_type_error(bad):
    with pytest.raises(TypeError, match=type(bad).__name__):
        movaro.lookup(bad)
    with pytest.raises(TypeError, match=type(bad).__name__):
        movaro.lookup_many(["13939390587", bad])


def test_every_prefix_of_the_table_is_answered_as_the_tool_answers_it(tool_path):
    rng = random.Random(20)
    numbers = [prefix + f"{rng.randrange(10000):04d}" for prefix in table_prefixes()]
    answers = movaro.lookup_many(numbers)
    assert len(answers) == len(numbers)
    for number, answer, row in zip(numbers, answers, run_tool(tool_path, numbers)):
        assert answer.found, number
        assert as_row(answer) == row
        assert answer.carrier in CARRIERS and answer.carrier in answer.card_type, answer
    # One at a time, the same answers.
    for i in range(0, len(numbers), 97):
        assert movaro.lookup(numbers[i]) == answers[i]
    # The ctypes way, the package's where it has no extension, answers alike, carriers too.
    assert ctypes_way().lookup_many(numbers) == answers


@pytest.mark.parametrize("card_type, carrier", [
    ("广电移动联合卡", "广电"), ("河南移动全球通卡", "移动"), ("电信联通卡", "电信"), ("卡", ""), ("", "")])
def test_the_ctypes_way_takes_the_carrier_word_that_begins_first(card_type, carrier):
    # As text/carrier.h does, which the extension calls.
    assert ctypes_way()._carrier(card_type) == carrier


def test_lookup_many_takes_any_iterable_and_keeps_its_order():
    numbers = ["13000001234", "", "13939390587", "13000001234", "15400001234"]
    expected = [movaro.lookup(number) for number in numbers]
    assert movaro.lookup_many(iter(numbers)) == expected
    assert movaro.lookup_many(number for number in numbers) == expected
    assert movaro.lookup_many(tuple(numbers)) == expected
    assert movaro.lookup_many([]) == []
    assert movaro.lookup_many(pandas.Series(numbers, index=[5, 4, 3, 2, 1])) == expected
    assert movaro.lookup_many(numpy.array(numbers, dtype=object)) == expected
    # An empty batch after others: nothing of theirs is left in its rows.
    assert movaro.lookup_many(numpy.array([], dtype=object)) == []


@pytest.mark.parametrize("container", [list, tuple, iter, lambda numbers: pandas.Series(numbers),
                                       lambda numbers: numpy.array(numbers, dtype=object)])
def test_every_kind_of_batch_answers_every_kind_of_number(container):
    # Tuples, temporaries and the lists that an iterator gives are read without the GIL, and
    # their items that are not plain ASCII str with it: both ways, in one batch.
    numbers = [number for number, _ in CASES] * 3
    assert movaro.lookup_many(container(numbers)) == [answer for _, answer in CASES] * 3
    with pytest.raises(TypeError, match="bytes"):
        movaro.lookup_many(container(numbers + [b"13939390587"]))


def test_a_long_list_answers_every_kind_of_number_across_its_parts():
    # A list that others may change is read with the GIL a part of 65,536 at a time; numbers
    # of every kind sit on both sides of a part's end.
    numbers = ["13000001234"] * 65_530 + [number for number, _ in CASES] * 2
    answers = movaro.lookup_many(numbers)
    assert answers[:65_530] == [BEIJING] * 65_530
    assert answers[65_530:] == [answer for _, answer in CASES] * 2


@pytest.mark.skipif(movaro._lookup.WAY != "native", reason="the extension's own Answers")
def test_each_row_of_a_batch_holds_one_reference_to_its_answer():
    # The rows' references are counted in bulk, an Answer at a time: each row must hold
    # exactly one, or an Answer is freed while a row still names it, or is never freed.
    kinds = ["13939390587", "15400001234", ",010,北京", "", "€€€1234"]
    answers = [movaro.lookup(number) for number in kinds]
    before = [sys.getrefcount(answer) for answer in answers]
    many = movaro.lookup_many(kinds * 40_000)
    after = [sys.getrefcount(answer) for answer in answers]
    assert [a - b for a, b in zip(after, before)] == [40_000] * len(kinds)
    assert all(got is answer for got, answer in zip(many[-len(kinds):], answers))
    del many
    assert [sys.getrefcount(answer) for answer in answers] == before
    # The Answers that threads share outlive the table they came from: it is bound once.
    with pytest.raises(RuntimeError, match="bound already"):
        movaro._native.bind(0, Answer)


def test_arrays_of_integers_are_read_as_their_digits():
    digits = [13939390587, 8613000001234, 1300000, 130, -1393939]
    expected = [movaro.lookup(str(number)) for number in digits]
    assert expected[1] == BEIJING and expected[4].prefix == "-139393"
    assert movaro.lookup_many(numpy.array(digits)) == expected
    assert movaro.lookup_many(numpy.array(digits[2:], dtype=numpy.int32)) == expected[2:]
    assert movaro.lookup_many(pandas.Series(digits)) == expected
    # A list holds str: its integers are refused, as lookup refuses them.
    with pytest.raises(TypeError, match="int"):
        movaro.lookup_many(digits)


def test_threads_get_their_own_answers():
    # Longer than a part of a list that is read with the GIL, so that the threads take turns.
    numbers = ["13939390587", "13000001234", "1899999", "15400001234"] * 20_000
    expected = movaro.lookup_many(numbers)
    results = [None] * 4

    def work(index):
        mine = numbers[index:] + numbers[:index]
        annotated = movaro.annotate(pandas.Series(mine))
        results[index] = (movaro.lookup_many(mine), [movaro.lookup(n) for n in mine[:500]],
                          annotated["card_type"].tolist())

    threads = [threading.Thread(target=work, args=(index,)) for index in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for index, (many, single, card_types) in enumerate(results):
        assert many == expected[index:] + expected[:index]
        assert single == many[:500]
        assert card_types == [answer.card_type for answer in many]
