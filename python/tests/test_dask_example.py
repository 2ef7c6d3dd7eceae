"""The Dask example on a LocalCluster of two worker processes, row by row against the tool."""

import csv
import pathlib
import random
import subprocess
import sys

from conftest import TOOL_COLUMNS, run_tool, table_prefixes

EXAMPLE = pathlib.Path(__file__).resolve().parents[1] / "examples" / "annotate_with_dask.py"


def numbers_as_written(count):
    """Returns `count` numbers as a batch of call records holds them: mostly bare, some written
    with a country code, separators or full-width digits, some of a prefix that the table lacks,
    some too short or empty."""
    rng = random.Random(20)
    prefixes = table_prefixes()
    full_width = str.maketrans("0123456789", "０１２３４５６７８９")
    numbers = []
    for _ in range(count):
        number = rng.choice(prefixes) + f"{rng.randrange(10000):04d}"
        kind = rng.randrange(20)
        if kind == 0:
            number = f"+86 {number[:3]}-{number[3:7]}-{number[7:]}"
        elif kind == 1:
            number = number.translate(full_width)
        elif kind == 2:
            number = "154" + number[3:]
        elif kind == 3:
            number = number[:rng.randrange(7)]
        numbers.append(number)
    return numbers


def test_the_example_annotates_as_the_tool_does(tmp_path, tool_path):
    numbers = numbers_as_written(30000)
    inputs = []
    for part in range(3):
        path = tmp_path / f"calls-{part}.csv"
        with open(path, "w", encoding="utf-8", newline="") as file:
            writer = csv.writer(file)
            writer.writerow(["number", "call"])
            writer.writerows((number, index) for index, number in enumerate(numbers)
                             if index % 3 == part)
        inputs.append(str(path))
    numbers = [number for part in range(3) for index, number in enumerate(numbers)
               if index % 3 == part]

    result = subprocess.run(
        [sys.executable, str(EXAMPLE), "--workers", "2", "--blocksize", "32kB", *inputs,
         str(tmp_path / "out")], cwd=tmp_path, capture_output=True, text=True, check=False)
    assert result.returncode == 0, result.stderr
    assert " on 2 workers" in result.stderr, result.stderr

    rows = []
    parts = sorted((tmp_path / "out").glob("part-*.csv"))
    assert len(parts) > 3, "the input went to the workers in a few partitions only"
    for part in parts:
        with open(part, encoding="utf-8", newline="") as file:
            rows.extend(csv.DictReader(file))
    expected = run_tool(tool_path, numbers)
    assert len(rows) == len(numbers)
    for number, row, tool_row in zip(numbers, rows, expected):
        assert row["number"] == number
        fields = [row[column] for column in TOOL_COLUMNS[1:]]
        assert fields == [tool_row[column] for column in TOOL_COLUMNS[1:]], number
        assert row["found"] == str(any(fields))
