#!/usr/bin/env python3
"""Annotates CSV files of mobile numbers with where each number was issued, on a Dask cluster.

    annotate_with_dask.py [--scheduler tcp://HOST:PORT] [--workers N] [--column NAME]
                          INPUT.csv... OUTPUT_DIR

Each input file has a header line and a column of numbers (--column, "number" by default). The
rows come out in OUTPUT_DIR as part-00000.csv, part-00001.csv, ... in the order of the input, with the
columns area_code, province, city, card_type, carrier and found after the input's own.

Without --scheduler the work runs on a LocalCluster of --workers worker processes on this
machine, which listens on loopback alone. With --scheduler it runs on that cluster, whose every worker needs the movaro Python
package and the library libMovaro.so.1 (the Debian packages python3-movaro and libmovaro1).
"""

import argparse
import os
import sys

import dask.dataframe
import distributed

import movaro


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("inputs", nargs="+", metavar="INPUT", help="CSV files (or glob patterns)")
    parser.add_argument("output", metavar="OUTPUT_DIR", help="directory for the annotated CSV files")
    parser.add_argument("--scheduler", metavar="tcp://HOST:PORT",
                        help="the scheduler of a running cluster (default: a LocalCluster)")
    parser.add_argument("--workers", type=int, default=2,
                        help="worker processes of the LocalCluster (default: 2)")
    parser.add_argument("--column", default="number", help='the column of numbers (default: "number")')
    parser.add_argument("--blocksize", default="16MB", help="bytes of input per partition (default: 16MB)")
    args = parser.parse_args()

    if args.scheduler:
        client = distributed.Client(args.scheduler)
    else:
        # One thread per worker process, each its own interpreter. A batch job opens no port
        # beyond loopback: the scheduler, the workers and their nannies listen on 127.0.0.1,
        # and so do the web servers of the scheduler and of each worker, which
        # dashboard_address=None would not turn off but put on every interface, on ports of
        # the system's choice.
        cluster = distributed.LocalCluster(n_workers=args.workers, threads_per_worker=1,
                                           processes=True, host="127.0.0.1",
                                           dashboard_address="127.0.0.1:0",
                                           worker_dashboard_address="127.0.0.1:0")
        client = distributed.Client(cluster)
        client.wait_for_workers(args.workers)
    with client:
        workers = len(client.scheduler_info()["workers"])
        # Numbers are text: read as numbers they would lose a leading 0 or +, and empty fields
        # would become NaN.
        frame = dask.dataframe.read_csv(args.inputs, dtype={args.column: str},
                                        keep_default_na=False, blocksize=args.blocksize)
        annotated = frame.map_partitions(movaro.annotate, column=args.column)
        os.makedirs(args.output, exist_ok=True)
        written = annotated.to_csv(os.path.join(args.output, "part-*.csv"), index=False,
                                   name_function="{:05d}".format)
        print(f"annotate_with_dask: {len(written)} files in {args.output}, "
              f"from {frame.npartitions} partitions on {workers} workers", file=sys.stderr)


if __name__ == "__main__":
    main()
