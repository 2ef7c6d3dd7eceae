"""The SQLite extension movaro_sqlite (MOVARO_SQLITE, which ctest sets) in Debian's sqlite3
shell and in Python's sqlite3: the five functions' values and NULL rules, the numbers as
people write them, and that SQLite takes the functions as deterministic."""

import os
import pathlib
import sqlite3
import subprocess
import sys

import pytest

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
# The number cases that the text layer and the Python package share, read as they read them.
sys.path.insert(0, str(SOURCE_DIR / "python" / "tests"))
from conftest import read_number_cases  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "testing"))
from sql_cases import FUNCTIONS, HENAN, NONE, TEXT_CASES  # noqa: E402


def quoted(text):
    return "'" + text.replace("'", "''") + "'"


# (SQL expression of the argument, the five functions' values): the shared cases as text, and
# what only SQLite's types bring.
CASES = [(quoted(number), expected) for number, expected in TEXT_CASES] + [
    ("13939390587", HENAN),
    ("NULL", NONE),
    ("1393939", NONE),
    ("139393905870", NONE),
    # The minus sign of a negative integer is no hyphen to drop.
    ("-13939390587", NONE),
    ("13939390587.0", NONE),
    # A blob as text: its bytes, here not UTF-8.
    ("CAST(x'ff3133393339333930353837' AS TEXT)", NONE),
    ("CAST(x'3133393339333930353837' AS TEXT)", HENAN),
]


@pytest.fixture(scope="module")
def extension():
    path = os.environ.get("MOVARO_SQLITE")
    if not path or not os.path.exists(path):
        pytest.fail(f"MOVARO_SQLITE names no file ({path!r}): set it as ctest does")
    # The file name without its suffix, as users give it to .load.
    return str(pathlib.Path(path).with_suffix(""))


@pytest.fixture()
def connection(extension):
    db = sqlite3.connect(":memory:")
    db.enable_load_extension(True)
    db.load_extension(extension)
    db.enable_load_extension(False)
    yield db
    db.close()


def select_all(argument):
    return "SELECT " + ", ".join(f"{name}({argument})" for name in FUNCTIONS)


@pytest.mark.parametrize("argument,expected", CASES)
def test_python_gives_each_functions_value(connection, argument, expected):
    assert connection.execute(select_all(argument)).fetchone() == expected


def test_shell_gives_each_functions_value(extension):
    script = "".join(select_all(argument) + ";\n" for argument, _ in CASES)
    result = subprocess.run(
        ["sqlite3", "-batch", "-cmd", f".load {extension}", "-cmd", ".nullvalue NULL",
         ":memory:"], input=script.encode(), capture_output=True, check=False)
    assert result.returncode == 0, result.stderr.decode(errors="replace")
    rows = result.stdout.decode("utf-8").splitlines()
    assert rows == ["|".join("NULL" if value is None else value for value in expected)
                    for _, expected in CASES]


def test_numbers_are_read_as_the_tool_reads_them(connection):
    cases = read_number_cases()
    for where, typed, bare in cases:
        # Bytes that are not UTF-8 reach the function as they are, through a blob made text.
        data = typed.encode("utf-8", "surrogateescape")
        got = connection.execute(
            "SELECT movaro_card_type(CAST(? AS TEXT)), movaro_card_type(?)",
            (data, bare)).fetchone()
        assert got[0] == got[1], where
        assert (got[0] is None) == (bare is None or got[1] is None), where


def test_functions_are_deterministic(connection):
    # SQLite refuses a function that is not deterministic in an index on an expression and in a
    # generated column.
    connection.executescript("""
        CREATE TABLE t (n TEXT, city TEXT GENERATED ALWAYS AS (movaro_city(n)));
        CREATE INDEX t_province ON t (movaro_province(n));
        INSERT INTO t (n) VALUES ('13939390587'), ('13000001234'), ('abc');
    """)
    rows = connection.execute(
        "SELECT city FROM t WHERE movaro_province(n) = '河南省'").fetchall()
    assert rows == [("濮阳市",)]
    plan = connection.execute(
        "EXPLAIN QUERY PLAN SELECT n FROM t WHERE movaro_province(n) = '河南省'").fetchall()
    assert any("t_province" in row[-1] for row in plan), plan


def test_group_by_city_over_many_rows(connection):
    connection.execute("CREATE TABLE numbers (n TEXT)")
    connection.executemany("INSERT INTO numbers VALUES (?)",
                           ((f"1393939{i:04d}",) for i in range(5000)))
    connection.executemany("INSERT INTO numbers VALUES (?)", (("bad",),) * 7)
    rows = connection.execute(
        "SELECT movaro_city(n), count(*) FROM numbers GROUP BY movaro_city(n) ORDER BY 2"
    ).fetchall()
    assert rows == [(None, 7), ("濮阳市", 5000)]
