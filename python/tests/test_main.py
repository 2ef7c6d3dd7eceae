"""python -m movaro prints as the movaro tool's text format prints."""

import os
import subprocess
import sys

import pytest

NUMBERS = ["13939390587", "+86 139-3939-0587", "130", "15400001234", "", "13000001234"]


def run(command, stdin=b""):
    result = subprocess.run(command, input=stdin, capture_output=True, check=False)
    assert result.returncode == 0, result.stderr.decode(errors="replace")
    return result.stdout


@pytest.mark.parametrize("numbers", [NUMBERS, NUMBERS[:1], NUMBERS[2:3]])
def test_numbers_as_arguments(numbers, tool_path):
    expected = run([tool_path, "--", *numbers])
    assert run([sys.executable, "-m", "movaro", "--", *numbers]) == expected


@pytest.mark.parametrize("line_end", ["\n", "\r\n", "\r"])
def test_a_file_of_numbers(line_end, tool_path, tmp_path):
    data = ("\ufeff" + line_end.join(NUMBERS) + line_end).encode("utf-8")
    path = tmp_path / "numbers.txt"
    path.write_bytes(data)
    expected = run([tool_path], stdin=data)
    assert run([sys.executable, "-m", "movaro", "--input", os.fspath(path)]) == expected
    assert run([sys.executable, "-m", "movaro"], stdin=data) == expected
