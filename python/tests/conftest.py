"""What the tests of the movaro package share: the shared number cases, the movaro tool, and
the Movaro library that the package loads (MOVARO_LIBRARY, which ctest sets, as it sets
MOVARO_TOOL)."""

import csv
import io
import os
import pathlib
import re
import subprocess

import pytest

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
NUMBER_CASES = SOURCE_DIR / "text" / "testing" / "number_cases.txt"
TABLE = SOURCE_DIR / "lookup" / "data" / "prefixes.txt"

# The columns of the tool's csv that an Answer holds too.
TOOL_COLUMNS = ("prefix", "area_code", "province", "city", "card_type")


def _required_path(variable):
    value = os.environ.get(variable)
    if not value or not os.path.exists(value):
        pytest.fail(f"{variable} names no file ({value!r}): set it as ctest does "
                    "(MOVARO_LIBRARY=build/default/lib/libMovaro.so.1, "
                    "MOVARO_TOOL=build/default/bin/movaro)")
    return value


@pytest.fixture(scope="session")
def library_path():
    return _required_path("MOVARO_LIBRARY")


@pytest.fixture(scope="session")
def tool_path():
    return _required_path("MOVARO_TOOL")


_ESCAPE = re.compile(rb"\\(?:([\\tnrvf])|x([0-9A-Fa-f]{2})|u\{([0-9A-Fa-f]{1,6})\}|(.?))")
_SIMPLE = {b"\\": b"\\", b"t": b"\t", b"n": b"\n", b"r": b"\r", b"v": b"\v", b"f": b"\f"}


def _unescape(text, where):
    def replace(match):
        simple, byte, code_point, bad = match.groups()
        if simple:
            return _SIMPLE[simple]
        if byte:
            return bytes([int(byte, 16)])
        if code_point and int(code_point, 16) <= 0x10FFFF:
            return chr(int(code_point, 16)).encode("utf-8", "surrogatepass")
        pytest.fail(f"{where}: a malformed escape \\{(bad or code_point or b'').decode()}")

    return _ESCAPE.sub(replace, text)


def read_number_cases():
    """Returns the cases of text/testing/number_cases.txt as (place, input, bare number or
    None), the input a str in which bytes that are not UTF-8 are surrogate escapes."""
    cases = []
    for number, line in enumerate(NUMBER_CASES.read_bytes().split(b"\n"), start=1):
        where = f"{NUMBER_CASES}:{number}"
        if not line or line.startswith(b"#"):
            continue
        bare, _, written = line.partition(b" ")
        if bare != b"-" and not re.fullmatch(rb"[0-9]{11}", bare):
            pytest.fail(f"{where}: not a case: {line!r}")
        typed = _unescape(written, where).decode("utf-8", "surrogateescape")
        cases.append((where, typed, None if bare == b"-" else bare.decode()))
    assert cases, f"{NUMBER_CASES} holds no case"
    return cases


def table_prefixes():
    """Returns the prefixes of the shipped table, in its order."""
    return [line.split(b",", 1)[0].decode("ascii")
            for line in TABLE.read_bytes().split(b"\r\n") if line]


def ctypes_way():
    """Returns the package's module of the ctypes way, the one that answers where the package
    has no extension, bound to the library that the package loads."""
    import movaro._ctypes_lookup
    import movaro._library

    movaro._ctypes_lookup.bind(movaro._library.load_zhm())
    return movaro._ctypes_lookup


def as_row(answer):
    """Returns the columns of the tool's row that `answer` stands for."""
    return {column: getattr(answer, column) for column in TOOL_COLUMNS}


def run_tool(tool, numbers):
    """Returns the movaro tool's rows for `numbers` (str, one a line, no line ends in them), in
    order: dicts of the columns TOOL_COLUMNS of --format=csv."""
    data = "".join(number + "\n" for number in numbers).encode("utf-8", "surrogateescape")
    result = subprocess.run([tool, "--format=csv"], input=data, capture_output=True, check=False)
    # Status 1 says that some line was unusable, which gives a row without an answer.
    assert result.returncode in (0, 1), result.stderr.decode(errors="replace")
    rows = [{column: row[column] for column in TOOL_COLUMNS}
            for row in csv.DictReader(io.StringIO(result.stdout.decode("utf-8"), newline=""))]
    assert len(rows) == len(numbers)
    return rows
