"""The Dask example on a LocalCluster of two worker processes, row by row against the tool,
with no port open beyond loopback."""

import csv
import ipaddress
import pathlib
import random
import subprocess
import sys
import time

import psutil

import movaro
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


def listening(process):
    """Returns the (address, port) on which `process` and its descendants listen, as far as
    they are still running."""
    found = set()
    for each in [process, *process.children(recursive=True)]:
        try:
            connections = each.connections(kind="inet")
        except (psutil.NoSuchProcess, psutil.AccessDenied):
            continue
        found.update(tuple(c.laddr) for c in connections if c.status == psutil.CONN_LISTEN)
    return found


def test_the_example_annotates_as_the_tool_does_on_loopback(tmp_path, tool_path):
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

    run = subprocess.Popen(
        [sys.executable, str(EXAMPLE), "--workers", "2", "--blocksize", "32kB", *inputs,
         str(tmp_path / "out")], cwd=tmp_path, stderr=subprocess.PIPE, text=True)
    # What the example and its workers listen on, looked at until it ends: the scheduler and
    # the workers stay up while the partitions are answered.
    process = psutil.Process(run.pid)
    ports = set()
    while run.poll() is None:
        ports |= listening(process)
        time.sleep(0.05)
    stderr = run.stderr.read()
    assert run.returncode == 0, stderr
    assert " on 2 workers" in stderr, stderr
    # The scheduler, two nannies and two workers at least.
    assert len(ports) >= 5, ports
    outside = [port for port in ports if ipaddress.ip_address(port[0]) not in
               ipaddress.ip_network("127.0.0.0/8")]
    assert not outside, f"the example listens beyond loopback: {outside}"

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
        assert row["carrier"] == (movaro.lookup(number).carrier)
