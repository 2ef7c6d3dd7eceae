"""Numbers as people write them: the normalising that the C++ core is held to as well."""

import pytest

import movaro
from conftest import as_row, read_number_cases, run_tool
from movaro._number import normalize

CASES = read_number_cases()


@pytest.mark.parametrize("where, typed, bare", CASES, ids=[c[0].rsplit(":", 1)[1] for c in CASES])
def test_normalizes_as_the_core_does(where, typed, bare):
    assert normalize(typed) == bare, f"{where}: {typed!r}"


def test_every_case_is_answered_as_the_tool_answers_it(tool_path):
    # The tool reads lines, so it is given only the inputs without a line end.
    typed = [case[1] for case in CASES if not set("\r\n") & set(case[1])]
    for number, row in zip(typed, run_tool(tool_path, typed)):
        answer = movaro.lookup(number)
        assert as_row(answer) == row, repr(number)


def test_a_number_that_does_not_normalise_is_looked_up_as_written():
    # Only its first seven bytes count.
    assert movaro.lookup("1393939O587") == movaro.lookup("13939390587")
    assert movaro.lookup("139-3939-058").prefix == "139-393"
    # Seven bytes in GBK, which the table does not hold.
    assert movaro.lookup("河南省1") == movaro.Answer("河南省1", "", "", "", "", "", False)
