#!/usr/bin/python3
# Writes the seeds of the phone.dat targets into the folder given: phone.dat files of our
# own rows, well formed and broken (offsets past the end, into a record, backwards, an
# index that is not whole entries, a record without its NUL). Made at each run, never
# committed: no file of that family goes into the tree.
import os
import struct
import sys

out = sys.argv[1]
os.makedirs(out, exist_ok=True)


def phone_dat(entries, version=b"2601"):
    """entries: (prefix, record text, carrier); records stored once each, in order of use."""
    records, offsets = b"", {}
    for _, record, _ in entries:
        if record not in offsets:
            offsets[record] = 8 + len(records)
            records += record.encode() + b"\0"
    index = b"".join(struct.pack("<IIB", p, offsets[r], c) for p, r, c in entries)
    return version + struct.pack("<I", 8 + len(records)) + records + index


good = [
    (1620000, "广西|南宁|530000|0771", 4),
    (1655555, "北京|北京|100000|010", 1),
    (1700123, "上海|上海|200000|021", 4),
    (1920123, "新疆|乌鲁木齐|830000|0991", 7),
    (1990001, "广东|深圳|518000|0755", 3),
    (1920124, "新疆|乌鲁木齐|830000|0991", 8),
]
seeds = {"good.dat": phone_dat(good), "one-entry.dat": phone_dat(good[:1])}
base = phone_dat(good)
first_index = struct.unpack_from("<I", base, 4)[0]


def with_entry(data, number, offset):
    """`data` with the record offset of entry `number` (from 0) set to `offset`."""
    at = first_index + 9 * number + 4
    return data[:at] + struct.pack("<I", offset) + data[at + 4:]


seeds["offset-past-end.dat"] = with_entry(base, 1, len(base) + 100)
seeds["offset-into-record.dat"] = with_entry(base, 1, 11)
seeds["offset-into-index.dat"] = with_entry(base, 2, first_index + 3)
seeds["offset-backwards.dat"] = with_entry(base, 3, 8)
seeds["index-not-whole-entries.dat"] = base[:-4]
seeds["index-offset-past-end.dat"] = base[:4] + struct.pack("<I", len(base) + 9) + base[8:]
seeds["header-only.dat"] = base[:8]
seeds["short.dat"] = base[:5]
one = phone_dat(good[:1])
one_index = struct.unpack_from("<I", one, 4)[0]
seeds["record-without-nul.dat"] = one[:one_index - 1] + b"x" + one[one_index:]
seeds["bad-carrier.dat"] = phone_dat([(1620000, "广西|南宁|530000|0771", 9)])
seeds["three-fields.dat"] = phone_dat([(1620000, "广西|南宁|0771", 1)])
seeds["six-digit-prefix.dat"] = phone_dat([(162000, "广西|南宁|530000|0771", 1)])
seeds["invalid-utf8.dat"] = phone_dat([(1620000, "广西|南宁|530000|0771", 1)]).replace(
    "南".encode(), b"\xff\xfe\xfd")
seeds["two-area-codes.dat"] = phone_dat(
    [(1620000, "广西|南宁|530000|0771", 3), (1620001, "广西|南宁|530000|0772", 3)])
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
