#!/usr/bin/env bash
# Times `tablegen import` of a table of users' size (455,000 entries, as the phone.dat
# family's editions have) as a phone.dat and as a CSV, against a floor measured in the same
# run: `tablecheck --all-blocks` of the imported table, the check that every import ends
# with. The rows are the table of every block, named as users' tables name them (short
# provinces, cities without 市), and more prefixes of the 16x, 17x and 19x blocks with the
# same records up to the size.
# Usage: bench/import_table.sh [BUILD_DIR]   (build/default; needs tablegen, tablecheck and
# make_phone_dat, which a build with tests makes)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "${KEEP:-}" ] && trap - EXIT

/usr/bin/python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
carriers = {"移动": 1, "联通": 2, "电信": 3, "广电": 7}
rows = []
with open("lookup/data/prefixes-all-blocks.txt", encoding="gbk", newline="") as table:
    for line in table:
        prefix, code, province, city, card = line.rstrip("\r\n").split(",")
        short = province[:-1] if province[-1] in "省市" and len(province) > 2 else province
        word = card[len(short):len(short) + 2]
        rows.append((int(prefix), carriers[word], short, city[:-1] if city.endswith("市") and len(city) > 2 else city, code))
taken = {row[0] for row in rows}
# A thousand of prefixes has one carrier: the extra rows take that of their thousand's rows.
thousands = {row[0] // 1000: row[1] for row in rows}
extra = []
for prefix in range(1650000, 2000000):
    if len(rows) + len(extra) >= 455000:
        break
    if prefix not in taken and str(prefix)[:3] in ("165", "166", "167", "171", "172", "173", "175", "176", "177", "178", "190", "191", "193", "195", "196", "197", "198", "199"):
        source = rows[prefix % len(rows)]
        extra.append((prefix, thousands.get(prefix // 1000, 1 + prefix // 1000 % 3)) + source[2:])
rows = sorted(rows + extra)
with open(f"{work}/entries.txt", "w", encoding="utf-8") as out, open(f"{work}/users.csv", "w", encoding="utf-8") as csv:
    csv.write("号段,省份,城市,运营商,区号\n")
    names = {1: "移动", 2: "联通", 3: "电信", 7: "广电"}
    for prefix, carrier, province, city, code in rows:
        out.write(f"{prefix},{carrier},{province}|{city}|000000|{code}\n")
        csv.write(f"{prefix},{province},{city},{names[carrier]},{code}\n")
print(f"{len(rows)} entries", file=sys.stderr)
PY
"$build/bin/make_phone_dat" "$work/entries.txt" "$work/users.dat"

# Returns the best of three wall-clock runs of a command, in seconds.
best() {
  local best=""
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    best=$(echo "$end - $start" | bc -l | awk -v b="$best" '{ print (b == "" || $1 < b) ? $1 : b }')
  done
  echo "$best"
}

for input in users.dat users.csv; do
  import=$(best "$build/bin/tablegen" import --output "$work/table.txt" "$work/$input")
  check=$(best "$build/bin/tablecheck" --quiet --all-blocks "$work/table.txt")
  ratio=$(echo "$import / $check" | bc -l)
  printf '%-10s %8d bytes  import %.2f s  floor (tablecheck --all-blocks) %.2f s  ratio %.1f\n' \
    "$input" "$(stat -c %s "$work/$input")" "$import" "$check" "$ratio"
done
