#!/usr/bin/python3
"""Measures the SQL extensions against the databases' own string functions in the same run:
on a table of COUNT random numbers of the table's blocks (movaro_numbers), one query that
groups by movaro_city(n) and the same query grouped by the number's first seven characters,
the floor: substr(n, 1, 7) in SQLite, left(n, 7) in PostgreSQL. Each query runs ROUNDS times
(default 5), in turns, and the best time counts; the ratio to the floor holds from machine to
machine where the times do not. PostgreSQL runs in a server of its own, as the extension's
test starts it (programs/sql/testing/postgresql_server.py), with its Execution Time of
EXPLAIN ANALYZE, on one backend (no parallel workers) and then as the planner chooses. Each
movaro query's ratio is to the floor listed above it; the count(...) pair is the function's
cost a row alone, without the grouping, whose cost depends on the number of groups.

usage: [ROUNDS=5] bench/sql_bench.py [BUILD_DIR] [COUNT]
       (defaults: build/default 1000000; run as root, which the server's start needs)"""

import json
import os
import pathlib
import sqlite3
import subprocess
import sys
import time

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(SOURCE_DIR / "programs" / "sql" / "testing"))
from postgresql_server import Server  # noqa: E402

PG_CONFIG = "/usr/lib/postgresql/15/bin/pg_config"


def best(rounds, queries, run):
    """Runs each of `queries` `rounds` times, in turns; returns the best time of each."""
    times = {name: float("inf") for name in queries}
    for _ in range(rounds):
        for name, query in queries.items():
            times[name] = min(times[name], run(query))
    return times


def report(title, times):
    """Prints each time with its ratio to the floor above it: the first query of its pair, the
    function of the database against movaro's."""
    print(title)
    floor = None
    for name, seconds in times.items():
        if "movaro" not in name:
            floor = seconds
        print(f"  {name:40} {seconds * 1000:9.1f} ms  {seconds / floor:5.2f} x")


def sqlite_bench(build, numbers, rounds):
    db = sqlite3.connect(":memory:")
    db.enable_load_extension(True)
    db.load_extension(str(build / "lib" / "movaro_sqlite"))
    db.execute("CREATE TABLE numbers (n TEXT)")
    db.executemany("INSERT INTO numbers VALUES (?)", ((n,) for n in numbers))

    def run(query):
        start = time.perf_counter()
        db.execute(query).fetchall()
        return time.perf_counter() - start

    queries = {
        "count(substr(n, 1, 7))": "SELECT count(substr(n, 1, 7)) FROM numbers",
        "count(movaro_city(n))": "SELECT count(movaro_city(n)) FROM numbers",
        "GROUP BY substr(n, 1, 7)":
            "SELECT substr(n, 1, 7), count(*) FROM numbers GROUP BY substr(n, 1, 7)",
        "GROUP BY movaro_city(n)":
            "SELECT movaro_city(n), count(*) FROM numbers GROUP BY movaro_city(n)",
        "GROUP BY movaro_carrier(n)":
            "SELECT movaro_carrier(n), count(*) FROM numbers GROUP BY movaro_carrier(n)",
    }
    report(f"SQLite {sqlite3.sqlite_version}, {len(numbers)} rows", best(rounds, queries, run))


def postgresql_bench(build, numbers, rounds):
    def pg_config(option):
        return subprocess.run([PG_CONFIG, option], capture_output=True, text=True,
                              check=True).stdout.strip()

    os.environ.update(MOVARO_PG_BINDIR=pg_config("--bindir"),
                      MOVARO_PG_SHAREDIR=pg_config("--sharedir"),
                      MOVARO_PG_PKGLIBDIR=pg_config("--pkglibdir"),
                      MOVARO_POSTGRESQL=str(build / "programs" / "sql" / "postgresql"),
                      MOVARO_LIBRARY=str(build / "lib" / "libMovaro.so.1"))
    server = Server().start()
    try:
        server.psql("CREATE EXTENSION movaro; CREATE TABLE numbers (n text);\n"
                    "COPY numbers FROM STDIN;\n" + "\n".join(numbers) + "\n\\.\n"
                    "VACUUM ANALYZE numbers;")
        for title, setting in (("one backend", "SET max_parallel_workers_per_gather = 0;"),
                               ("as the planner chooses", "")):
            def run(query):
                lines = server.psql(setting +
                                    f"EXPLAIN (ANALYZE, TIMING OFF, FORMAT JSON) {query};")
                plan = json.loads("\n".join(line[0] for line in lines))[0]
                return plan["Execution Time"] / 1000

            queries = {
                "count(left(n, 7))": "SELECT count(left(n, 7)) FROM numbers",
                "count(movaro_city(n))": "SELECT count(movaro_city(n)) FROM numbers",
                "GROUP BY left(n, 7)":
                    "SELECT left(n, 7), count(*) FROM numbers GROUP BY left(n, 7)",
                "GROUP BY movaro_city(n)":
                    "SELECT movaro_city(n), count(*) FROM numbers GROUP BY movaro_city(n)",
                "GROUP BY movaro_carrier(n)":
                    "SELECT movaro_carrier(n), count(*) FROM numbers "
                    "GROUP BY movaro_carrier(n)",
                "GROUP BY (movaro_lookup(n)).city":
                    "SELECT (movaro_lookup(n)).city, count(*) FROM numbers GROUP BY 1",
            }
            report(f"PostgreSQL 15, {len(numbers)} rows, {title}", best(rounds, queries, run))
    finally:
        server.stop()


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/default").resolve()
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    rounds = int(os.environ.get("ROUNDS", "5"))
    numbers = subprocess.run([build / "bin" / "movaro_numbers", str(count), "table"],
                             capture_output=True, text=True, check=True).stdout.split()
    print(f"{os.cpu_count()} cores; this process on {sorted(os.sched_getaffinity(0))}")
    sqlite_bench(build, numbers, rounds)
    postgresql_bench(build, numbers, rounds)


if __name__ == "__main__":
    main()
