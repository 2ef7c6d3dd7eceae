#!/usr/bin/env python3
"""Measures the package against floors taken in the same run, on the same numbers, and prints
the ratios, which are what holds on another machine:

- lookup_many and annotate of a frame, against `movaro --format=csv` on the same numbers;
- lookup per call, against a loop that slices the prefix and looks it up in a dict of prebuilt
  answers, the least that a call per number costs in Python;
- lookup_many and annotate on N threads at once, each with a batch of its own, against one
  thread.

No test; run it by hand on free cores, from the top of the checkout:

    taskset -c 2-14 env MOVARO_LIBRARY=build/default/lib/libMovaro.so.1 \\
      PYTHONPATH=build/default/python/package /usr/bin/python3 python/bench/speed_bench.py \\
      --tool build/default/bin/movaro --threads 4
"""

import argparse
import concurrent.futures
import gc
import multiprocessing
import os
import pathlib
import random
import statistics
import subprocess
import tempfile
import time

import pandas

import movaro
import movaro._lookup

TABLE = pathlib.Path(__file__).resolve().parents[2] / "lookup" / "data" / "prefixes.txt"


def numbers(count, seed):
    """Returns `count` bare numbers, uniform over the table's prefixes."""
    rng = random.Random(seed)
    prefixes = [line.split(b",", 1)[0].decode() for line in TABLE.read_bytes().split(b"\r\n")
                if line]
    return [rng.choice(prefixes) + f"{rng.randrange(10000):04d}" for _ in range(count)]


def best(rounds, function):
    """Returns the least time of `rounds` calls of `function`, in seconds."""
    times = []
    for _ in range(rounds):
        gc.collect()
        start = time.perf_counter()
        function()
        times.append(time.perf_counter() - start)
    return min(times)


def in_processes(work, inputs, rounds):
    """Returns the times of `rounds` rounds in which a forked process for each of `inputs`
    runs `work` on it, all starting together: each round's slowest."""
    context = multiprocessing.get_context("fork")
    barrier = context.Barrier(len(inputs))
    times = context.Array("d", len(inputs) * rounds)

    def run(slot):
        work(inputs[slot])  # the pages that the fork shares are copied before the clock
        for round_ in range(rounds):
            barrier.wait()
            start = time.perf_counter()
            work(inputs[slot])
            times[round_ * len(inputs) + slot] = time.perf_counter() - start

    processes = [context.Process(target=run, args=(slot,)) for slot in range(len(inputs))]
    for process in processes:
        process.start()
    for process in processes:
        process.join()
        if process.exitcode != 0:
            raise RuntimeError(f"a benchmark process ended with status {process.exitcode}")
    return [max(times[round_ * len(inputs):(round_ + 1) * len(inputs)])
            for round_ in range(rounds)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--tool", required=True, help="the movaro tool of the same build")
    parser.add_argument("--count", type=int, default=1_000_000)
    parser.add_argument("--threads", type=int, default=4)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()

    cores = sorted(os.sched_getaffinity(0))
    print(f"way {movaro._lookup.WAY}, {args.count} numbers, best of {args.rounds}, "
          f"{os.cpu_count()} cores, allowed {cores[0]}-{cores[-1]} ({len(cores)})")
    batch = numbers(args.count, 1)
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / "numbers.txt"
        path.write_text("".join(number + "\n" for number in batch), encoding="ascii")

        def tool():
            with open(path, "rb") as given:
                subprocess.run([args.tool, "--format=csv"], stdin=given,
                               stdout=subprocess.DEVNULL, check=True)

        tool_time = best(args.rounds, tool)
    frame = pandas.DataFrame({"number": batch})
    many_time = best(args.rounds, lambda: movaro.lookup_many(batch))
    annotate_time = best(args.rounds, lambda: movaro.annotate(frame))
    print(f"movaro --format=csv {tool_time:.3f} s; lookup_many {many_time:.3f} s "
          f"({many_time / tool_time:.2f}x the tool); annotate {annotate_time:.3f} s "
          f"({annotate_time / tool_time:.2f}x the tool)")

    calls = batch[:200_000]
    answers = {number[:7]: answer for number, answer in zip(calls, movaro.lookup_many(calls))}
    lookup = movaro.lookup

    def floor():
        for number in calls:
            answers[number[:7]]

    def per_call():
        for number in calls:
            lookup(number)

    floor_time = best(args.rounds, floor)
    call_time = best(args.rounds, per_call)
    print(f"lookup {call_time / len(calls) * 1e9:.0f} ns a call, the dict floor "
          f"{floor_time / len(calls) * 1e9:.0f} ns ({call_time / floor_time:.2f}x the floor)")

    # Each thread of a pool, started before the clock, has a batch of its own; one thread's
    # time is the same work alone. The same work in as many processes, which share no GIL, is
    # the most that threads can reach on these cores.
    batches = [numbers(args.count, 10 + i) for i in range(args.threads)]
    frames = [pandas.DataFrame({"number": batch}) for batch in batches]
    with concurrent.futures.ThreadPoolExecutor(args.threads) as pool:
        for name, work, inputs in (("lookup_many", movaro.lookup_many, batches),
                                   ("annotate", movaro.annotate, frames)):
            list(pool.map(work, inputs))
            # One batch and all at once by turns, so that the machine's swings fall on both.
            ones, manys = [], []
            for _ in range(args.rounds):
                ones.append(best(1, lambda: list(pool.map(work, inputs[:1]))))
                manys.append(best(1, lambda: list(pool.map(work, inputs))))
            one, many = statistics.median(ones), statistics.median(manys)
            speedup = args.threads * one / many
            print(f"{name} on {args.threads} threads: {speedup:.2f}x one thread's throughput "
                  f"({speedup / args.threads:.2f} N; medians of {args.rounds}: one batch "
                  f"{one:.3f} s, {args.threads} at once {many:.3f} s)")
    for name, work, inputs in (("lookup_many", movaro.lookup_many, batches),
                               ("annotate", movaro.annotate, frames)):
        one = statistics.median(in_processes(work, inputs[:1], args.rounds))
        many = statistics.median(in_processes(work, inputs, args.rounds))
        print(f"{name} in {args.threads} processes: {one / many:.2f} N, the ceiling of the "
              f"threads' figure (medians: one {one:.3f} s, each of {args.threads} at once "
              f"{many:.3f} s)")


if __name__ == "__main__":
    main()
