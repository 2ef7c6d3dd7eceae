"""movaro --dump against the table that the library embeds: the same records in the same
order, in each format and encoding, with the header and the carrier column.

Usage: dump_test.py MOVARO TABLE, where TABLE is the table file (GBK, CR LF) of the library
that MOVARO loads."""

import csv
import io
import json
import subprocess
import sys

COLUMNS = ["prefix", "area_code", "province", "city", "card_type", "carrier"]
CARRIERS = ("移动", "联通", "电信", "广电")


def carrier(card_type):
    """The carrier word that `card_type` names: the one that begins first."""
    places = [(card_type.find(word), word) for word in CARRIERS if word in card_type]
    return min(places)[1] if places else ""


def dump(tool, *options):
    result = subprocess.run([tool, "--dump", *options], capture_output=True, check=False)
    if result.returncode != 0 or result.stderr:
        sys.exit(f"movaro --dump {' '.join(options)}: status {result.returncode}, "
                 + result.stderr.decode(errors="replace"))
    return result.stdout


def main(tool, table_path):
    with open(table_path, "rb") as table_file:
        lines = table_file.read().decode("gbk").split("\r\n")
    assert lines[-1] == "", f"{table_path} does not end with CR LF"
    expected = [line.split(",") + [carrier(line.split(",")[4])] for line in lines[:-1]]

    def rows_of_text(text, separator):
        return list(csv.reader(io.StringIO(text, newline=""), delimiter=separator))

    formats = {
        "tsv": lambda: rows_of_text(dump(tool).decode("utf-8"), "\t"),
        "csv gbk crlf": lambda: rows_of_text(
            dump(tool, "-f", "csv", "-e", "gbk", "--crlf").decode("gbk"), ","),
        # Each object's keys in the header's place, its values as a row.
        "json": lambda: [[list(record) for record in objects[:1]][0]] + [
            list(record.values()) if list(record) == COLUMNS else list(record)
            for record in objects],
    }
    objects = [json.loads(line) for line in dump(tool, "-f", "json").decode("utf-8").splitlines()]
    for name, read in formats.items():
        rows = read()
        if rows[0] != COLUMNS:
            sys.exit(f"{name}: header {rows[0]}")
        if len(rows) - 1 != len(expected):
            sys.exit(f"{name}: {len(rows) - 1} records, the table has {len(expected)}")
        for row, record in zip(rows[1:], expected):
            if row != record:
                sys.exit(f"{name}: {row} where the table has {record}")
    without_header = dump(tool, "--no-header", "-f", "csv")
    if without_header.decode("utf-8").split("\n", 1)[0] != ",".join(expected[0]):
        sys.exit("--no-header: the first line is no record")
    print(f"{len(expected)} records, in {len(formats)} forms")


if __name__ == "__main__":
    main(*sys.argv[1:])
