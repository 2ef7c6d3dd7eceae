"""The PostgreSQL extension movaro in a real PostgreSQL 15 server that the test starts on its
own (testing/postgresql_server.py): what CREATE EXTENSION makes, the functions' values and
NULL rules, the composite row of movaro_lookup, a GROUP BY over a million rows and a
parallel query."""

import json
import os
import pathlib
import re
import sys

import pytest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "testing"))
from postgresql_server import Server  # noqa: E402
from sql_cases import FUNCTIONS, TEXT_CASES  # noqa: E402

ROWS = 1_000_000
SQL_DOC = pathlib.Path(__file__).resolve().parents[2] / "doc" / "sql.md"


@pytest.fixture(scope="module")
def server():
    running = Server().start()
    try:
        running.psql("CREATE EXTENSION movaro;")
        # A million numbers over every block of the table and beyond it, a few unusable.
        running.psql(f"""
            CREATE TABLE numbers AS
              SELECT CASE WHEN i % 1000 = 0 THEN 'n/a'
                          ELSE (13000000000 + (i::bigint * 7919) % 7000000000)::text END AS n
              FROM generate_series(1, {ROWS}) AS i;
            ANALYZE numbers;
        """)
        yield running
    finally:
        running.stop()


def literal(text):
    return "'" + text.replace("'", "''") + "'"


def test_functions_are_immutable_strict_and_parallel_safe(server):
    rows = server.psql("""
        SELECT proname, provolatile, proisstrict, proparallel FROM pg_proc
        WHERE proname LIKE 'movaro\\_%' ORDER BY proname;
    """)
    names = sorted(FUNCTIONS + ("movaro_lookup",))
    assert rows == [[name, "i", "t", "s"] for name in names]


def test_functions_give_the_shared_cases(server):
    sql = "".join("SELECT " + ", ".join(f"{f}({literal(number)})" for f in FUNCTIONS) + ";\n"
                  for number, _ in TEXT_CASES)
    sql += "SELECT " + ", ".join(f"{f}(NULL)" for f in FUNCTIONS) + ";\n"
    expected = [list(values) for _, values in TEXT_CASES] + [[None] * len(FUNCTIONS)]
    rows = [[None if value == "\\N" else value for value in row] for row in server.psql(sql)]
    assert rows == expected


def test_lookup_returns_one_composite_row(server):
    rows = server.psql("""
        SELECT (movaro_lookup('+86 139 3939 0587')).*;
        SELECT (movaro_lookup('13000021234')).*;
        SELECT movaro_lookup('abc') IS NULL;
        SELECT count(*) FROM movaro_lookup('13939390587');
        SELECT v.n, r.city FROM (VALUES ('13939390587'), ('abc')) AS v (n), movaro_lookup(n) AS r;
    """)
    assert rows == [
        ["1393939", "0393", "河南省", "濮阳市", "河南移动全球通卡", "移动"],
        ["1300002", "\\N", "\\N", "\\N", "\\N", "\\N"],
        ["t"],
        ["1"],
        ["13939390587", "濮阳市"],
        ["abc", "\\N"],
    ]


def test_group_by_city_over_a_million_rows(server):
    # Every row is counted once, in the group of its city; the unusable and the numbers that
    # the table lacks in the group of NULL.
    rows = server.psql("""
        SELECT movaro_city(n), count(*) FROM numbers GROUP BY movaro_city(n);
    """)
    counts = {city: int(count) for city, count in rows}
    assert sum(counts.values()) == ROWS
    assert counts["\\N"] >= ROWS // 1000
    assert len(counts) > 300
    # The same count by another way: each prefix's city as movaro_lookup gives it.
    henan = server.psql("""
        SELECT count(*) FROM numbers WHERE (movaro_lookup(n)).city = '濮阳市';
    """)
    assert counts["濮阳市"] == int(henan[0][0])


def test_a_parallel_query_runs_the_functions_in_workers(server):
    settings = """
        SET parallel_setup_cost = 0; SET parallel_tuple_cost = 0;
        SET min_parallel_table_scan_size = 0; SET max_parallel_workers_per_gather = 2;
    """
    query = ("SELECT movaro_carrier(n), count(*) FROM numbers "
             "GROUP BY movaro_carrier(n) ORDER BY 1")
    lines = server.psql(settings + f"EXPLAIN (ANALYZE, FORMAT JSON) {query};")
    plan = json.loads("\n".join(line[0] for line in lines))[0]["Plan"]

    def gathers(node):
        found = [node] if node["Node Type"].startswith("Gather") else []
        for child in node.get("Plans", []):
            found += gathers(child)
        return found

    launched = [node.get("Workers Launched", 0) for node in gathers(plan)]
    assert launched and max(launched) > 0, plan
    parallel = server.psql(settings + query + ";")
    serial = server.psql("SET max_parallel_workers_per_gather = 0;" + query + ";")
    assert parallel == serial
    assert sorted(row[0] for row in serial) == sorted(["移动", "电信", "联通", "\\N"])


def test_the_dump_loads_as_the_doc_says(server):
    # The doc's block, run as written, with the build's tool on PATH.
    blocks = re.findall(r"^```sql postgresql-dump\n(.*?)^```$", SQL_DOC.read_text(), re.M | re.S)
    assert len(blocks) == 1, f"{SQL_DOC} holds {len(blocks)} blocks of sql postgresql-dump"
    tool = pathlib.Path(os.environ["MOVARO_TOOL"])
    provinces = server.psql(blocks[0], path=tool.parent)
    assert len(provinces) == 3
    records = pathlib.Path(os.environ["MOVARO_TABLE_FILE"]).read_bytes().count(b"\r\n")
    # The loaded table holds the table's records, and a join with it says what the functions
    # say for every number.
    rows = server.psql("""
        SELECT count(*) FROM movaro_prefixes;
        SELECT count(*) FROM numbers LEFT JOIN movaro_prefixes p ON p.prefix = left(n, 7)
        WHERE (p.city, p.area_code, p.province, p.card_type, p.carrier)
              IS DISTINCT FROM (movaro_city(n), movaro_area_code(n), movaro_province(n),
                                movaro_card_type(n), movaro_carrier(n));
    """)
    assert rows == [[str(records)], ["0"]]
