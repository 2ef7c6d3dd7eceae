#!/usr/bin/env python3
"""Measures movaro.lookup_many against movaro.lookup in a loop, per number, on batches of
different shapes, with a plain copy of the batch as the floor. No test; run it by hand:

    MOVARO_LIBRARY=build/default/lib/libMovaro.so.1 PYTHONPATH=python \\
      /usr/bin/python3 python/bench/lookup_many_bench.py
"""

import gc
import pathlib
import random
import time

import movaro

TABLE = pathlib.Path(__file__).resolve().parents[2] / "lookup" / "data" / "prefixes.txt"
ROUNDS = 5


def batches():
    rng = random.Random(5)
    prefixes = [line.split(b",", 1)[0].decode() for line in TABLE.read_bytes().split(b"\r\n")
                if line]

    def suffix():
        return f"{rng.randrange(10000):04d}"

    yield "every prefix of the table once", [p + suffix() for p in prefixes]
    yield "uniform over the table", [rng.choice(prefixes) + suffix() for _ in range(200000)]
    # A few prefixes take most numbers, as in the call records of one region.
    yield "Zipf-like over the table", [
        prefixes[min(int(rng.paretovariate(1.0)) * 7, len(prefixes) - 1)] + suffix()
        for _ in range(200000)]
    yield "written +86 ddd-dddd-dddd", [
        f"+86 {p[:3]}-{p[3:]}-{suffix()}" for p in (rng.choice(prefixes) for _ in range(200000))]


def best_time(function, numbers):
    best = float("inf")
    for _ in range(ROUNDS):
        gc.collect()
        start = time.perf_counter()
        result = function(numbers)
        best = min(best, time.perf_counter() - start)
        del result
    return best / len(numbers) * 1e6


def main():
    print(f"per number, best of {ROUNDS} rounds")
    for name, numbers in batches():
        floor = best_time(list, numbers)
        one = best_time(lambda batch: [movaro.lookup(number) for number in batch], numbers)
        many = best_time(movaro.lookup_many, numbers)
        print(f"{name}: {len(numbers)} numbers, {len({n[:7] for n in numbers})} distinct heads: "
              f"lookup {one:.2f} us, lookup_many {many:.2f} us, lookup/lookup_many {one / many:.2f}; "
              f"copy {floor:.3f} us (lookup {one / floor:.0f}x, lookup_many {many / floor:.0f}x)")


if __name__ == "__main__":
    main()
