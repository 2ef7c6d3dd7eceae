"""python -m movaro: the answers of numbers, printed as the movaro tool prints them.

    python -m movaro NUMBER...
    python -m movaro [--input FILE]    (one number a line; standard input by default)

Each answer is the four labelled lines of the library, answers apart by an empty line; a
number that gives no answer (too short, or unusable) prints no lines.
"""

import argparse
import re
import sys
from typing import List, Optional

from movaro._answer import LABELS
from movaro._lookup import lookup_many


def _lines(path: str) -> List[str]:
    """Returns the lines of the file `path` (- for standard input) as the tool reads them: LF,
    CR LF or CR ends one, and a UTF-8 byte order mark at the start is skipped."""
    if path == "-":
        data = sys.stdin.buffer.read()
    else:
        with open(path, "rb") as file:
            data = file.read()
    text = data.decode("utf-8", "surrogateescape").removeprefix("\ufeff")
    lines = re.split(r"\r\n|\r|\n", text)
    if lines[-1] == "":
        lines.pop()
    return lines


def main(argv: Optional[List[str]] = None) -> int:
    """Prints the answers of the numbers that `argv` names, or that its --input file holds."""
    parser = argparse.ArgumentParser(prog="python -m movaro", description=__doc__.split("\n")[0])
    parser.add_argument("numbers", nargs="*", metavar="NUMBER")
    parser.add_argument("--input", metavar="FILE", help="numbers one a line (- for standard input)")
    args = parser.parse_args(argv)
    if args.input is not None and args.numbers:
        parser.error("give NUMBER arguments or --input, not both")
    numbers = args.numbers or _lines("-" if args.input is None else args.input)
    results = []
    for answer in lookup_many(numbers):
        lines = ""
        if answer.prefix:
            fields = (answer.area_code, answer.province, answer.city, answer.card_type)
            lines = "".join(f"{label}{field}\n" for label, field in zip(LABELS, fields))
        results.append(lines)
    sys.stdout.buffer.write("\n".join(results).encode("utf-8", "replace"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
