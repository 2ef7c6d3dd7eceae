#!/usr/bin/env bash
# Measures movaro-server against floors measured in the same run, on loopback with keep-alive:
#
#   single lookups  wrk GET /v1/lookup?number=… against nginx (Debian's) serving a 200-byte
#                   static file, the same worker count, connections and wrk threads, in
#                   alternating rounds; requests/s and p99 latency, with their ratios;
#   batches         wrk POST /v1/lookup of 1,000 random numbers of the table's blocks, in
#                   numbers/s, against `movaro --format=json --jobs=K` on 10 million such
#                   numbers read from a file, on the same K cores, its output to /dev/null and
#                   through a pipe, and against nginx sending the same reply for a GET;
#   memory          the resident memory of the server and of nginx, idle and with CONNECTIONS
#                   open connections that have each been answered once (bench/hold_connections.py).
#
# The servers run on SERVER_CORES (K of them), wrk and the clients on CLIENT_CORES; keep both
# off cores 0 and 1, which the team keeps for timing runs. nginx runs as the calling user's own
# instance, with its own configuration and prefix in a temporary directory, on a loopback port.
#
# usage: [SERVER_CORES=2,3] [CLIENT_CORES=4-11] [ROUNDS=3] [DURATION=10s] [CONNECTIONS=10000]
#        bench/server_bench.sh [BUILD_DIR]
set -euo pipefail

build=${1:-build/default}
server_cores=${SERVER_CORES:-2,3}
client_cores=${CLIENT_CORES:-4-11}
rounds=${ROUNDS:-3}
duration=${DURATION:-10s}
connections=${CONNECTIONS:-10000}
server="$build/bin/movaro-server"
movaro="$build/bin/movaro"
numbers_tool="$build/bin/movaro_numbers"
here=$(cd "$(dirname "$0")" && pwd)
for file in "$server" "$movaro" "$numbers_tool"; do
  [ -x "$file" ] || { echo "server_bench.sh: $file is missing; build $build first" >&2; exit 1; }
done
for command in wrk nginx; do
  command -v "$command" >/dev/null || { echo "server_bench.sh: $command is missing" >&2; exit 1; }
done
# The worker count: one a server core.
workers=$(taskset -c "$server_cores" nproc)

work=$(mktemp -d "${TMPDIR:-/tmp}/movaro_server_bench.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -f "$work/nginx/nginx.pid" ] && kill "$(cat "$work/nginx/nginx.pid")" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# ---- nginx, the floor --------------------------------------------------------------------
mkdir -p "$work/nginx/html" "$work/nginx/tmp" "$work/nginx/logs"
# Started by root, nginx serves as nobody, who must be able to read the file.
chmod 755 "$work" "$work/nginx" "$work/nginx/html"
head -c 200 /dev/zero | tr '\0' 'x' >"$work/nginx/html/static.txt"
nginx_port=$((20000 + RANDOM % 20000))
mask=""
for cpu in $(taskset -c "$server_cores" sh -c 'grep Cpus_allowed_list /proc/self/status' |
             awk '{print $2}' | tr ',' ' '); do
  # Ranges a-b are spread out, for worker_cpu_affinity's one mask a worker.
  if [[ $cpu == *-* ]]; then cpu=$(seq "${cpu%-*}" "${cpu#*-}"); fi
  for c in $cpu; do mask+=" $(echo "obase=2; 2^$c" | bc)"; done
done
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes $workers;
worker_cpu_affinity$mask;
worker_rlimit_nofile 20000;
daemon on;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
events { worker_connections $((connections + 100)); }
http {
  access_log off;
  client_body_temp_path $work/nginx/tmp;
  proxy_temp_path $work/nginx/tmp;
  fastcgi_temp_path $work/nginx/tmp;
  uwsgi_temp_path $work/nginx/tmp;
  scgi_temp_path $work/nginx/tmp;
  keepalive_requests 1000000000;
  keepalive_timeout 60s;
  server {
    listen 127.0.0.1:$nginx_port;
    root $work/nginx/html;
    # A batch's reply, read and written as the server writes its replies, not sent from the
    # page cache.
    location /reply/ { sendfile off; }
  }
}
CONF
nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -e "$work/nginx/logs/error.log"
nginx_url="http://127.0.0.1:$nginx_port/static.txt"

# ---- movaro-server -----------------------------------------------------------------------
taskset -c "$server_cores" "$server" --listen=127.0.0.1:0 --threads="$workers" --no-access-log \
  --read-timeout=120 --max-connections=$((connections + 100)) 2>"$work/server.log" &
pids+=($!)
server_pid=$!
for _ in $(seq 100); do grep -q listening "$work/server.log" && break; sleep 0.05; done
server_base=$(grep -o 'http://[^/]*' "$work/server.log")
single_url="$server_base/v1/lookup?number=13939390587"
for url in "$nginx_url" "$single_url"; do
  curl -sf -o /dev/null "$url" || { echo "server_bench.sh: $url does not answer" >&2; exit 1; }
done

# Runs wrk on the client cores; prints "requests/s p99-in-ms".
measure() {
  taskset -c "$client_cores" wrk --latency "$@" | awk '
    function ms(value) {
      if (value ~ /us$/) return value / 1000; if (value ~ /ms$/) return value + 0;
      if (value ~ /s$/) return value * 1000; return value }
    /Requests\/sec/ { rps = $2 } /^ *99%/ { p99 = ms($2) } END { printf "%.0f %.3f\n", rps, p99 }'
}

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores, $(uname -r)"
echo "server cores: $server_cores ($workers workers each); client cores: $client_cores"
echo
echo "single lookups: wrk -t4 -c64 -d$duration, keep-alive"
printf '%-6s %12s %10s %12s %10s %8s %8s\n' round nginx_rps p99_ms server_rps p99_ms rps_x p99_x
for round in $(seq "$rounds"); do
  read -r nginx_rps nginx_p99 < <(measure -t4 -c64 -d"$duration" "$nginx_url")
  read -r server_rps server_p99 < <(measure -t4 -c64 -d"$duration" "$single_url")
  printf '%-6s %12s %10s %12s %10s %8.2f %8.2f\n' "$round" "$nginx_rps" "$nginx_p99" \
    "$server_rps" "$server_p99" "$(echo "$server_rps / $nginx_rps" | bc -l)" \
    "$(echo "$server_p99 / $nginx_p99" | bc -l)"
done

# ---- batches -----------------------------------------------------------------------------
"$numbers_tool" 1000 table | tr -d '\r' >"$work/batch.txt"
"$numbers_tool" 10000000 table >"$work/numbers.txt"
mkdir -p "$work/nginx/html/reply"
chmod 755 "$work/nginx/html/reply"
curl -sf --data-binary @"$work/batch.txt" "$server_base/v1/lookup" >"$work/nginx/html/reply/batch.json"
chmod 644 "$work/nginx/html/reply/batch.json"
cat >"$work/batch.lua" <<LUA
wrk.method = "POST"
wrk.headers["Content-Type"] = "text/plain"
local file = io.open("$work/batch.txt", "rb")
wrk.body = file:read("*a")
file:close()
LUA
echo
echo "batches of 1000 numbers: wrk -t4 -c16 -d$duration, POST, JSON reply; movaro --format=json --jobs=$workers on $server_cores"
echo "(tool: output to /dev/null, the floor; tool_pipe: output through a pipe to cat on the client cores;"
echo " nginx_reply: nginx sending the same reply, $(wc -c <"$work/nginx/html/reply/batch.json") bytes, without sendfile,"
echo " on the same cores, for a GET: the bytes crossing the kernel and nothing else, in numbers/s)"
printf '%-6s %14s %12s %12s %16s %7s %7s %7s\n' round tool_numbers/s tool_pipe nginx_reply \
  server_numbers/s /tool /pipe /nginx
# Prints the numbers a second of one run of the tool over the file, its output to "$1".
tool_rate() {
  local start end
  start=$(date +%s.%N)
  if [ "$1" = pipe ]; then
    taskset -c "$server_cores" "$movaro" --format=json --jobs="$workers" <"$work/numbers.txt" |
      taskset -c "$client_cores" cat >/dev/null
  else
    taskset -c "$server_cores" "$movaro" --format=json --jobs="$workers" <"$work/numbers.txt" >/dev/null
  fi
  end=$(date +%s.%N)
  echo "10000000 / ($end - $start)" | bc -l
}
for round in $(seq "$rounds"); do
  tool=$(tool_rate null)
  tool_pipe=$(tool_rate pipe)
  read -r reply_rps _ < <(measure -t4 -c16 -d"$duration" \
    "http://127.0.0.1:$nginx_port/reply/batch.json")
  read -r batch_rps _ < <(measure -t4 -c16 -d"$duration" -s "$work/batch.lua" "$server_base/v1/lookup")
  printf '%-6s %14.0f %12.0f %12.0f %16.0f %7.2f %7.2f %7.2f\n' "$round" "$tool" "$tool_pipe" \
    "$((reply_rps * 1000))" "$((batch_rps * 1000))" "$(echo "$batch_rps * 1000 / $tool" | bc -l)" \
    "$(echo "$batch_rps * 1000 / $tool_pipe" | bc -l)" "$(echo "$batch_rps / $reply_rps" | bc -l)"
done

# ---- memory with many connections ---------------------------------------------------------
rss() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
nginx_rss() {
  local total=0
  for pid in $(pgrep -P "$(cat "$work/nginx/nginx.pid")") "$(cat "$work/nginx/nginx.pid")"; do
    total=$((total + $(rss "$pid")))
  done
  echo "$total"
}
echo
echo "memory (RSS, KiB) with $connections open connections, each answered once and then idle"
printf '%-8s %10s %10s\n' server idle held
for target in server nginx; do
  if [ "$target" = server ]; then url="$single_url"; idle=$(rss "$server_pid")
  else url="$nginx_url"; idle=$(nginx_rss); fi
  taskset -c "$client_cores" /usr/bin/python3 "$here/hold_connections.py" "$url" "$connections" \
    >"$work/hold.out" &
  hold=$!
  for _ in $(seq 600); do grep -q held "$work/hold.out" && break; sleep 0.1; done
  if [ "$target" = server ]; then held=$(rss "$server_pid"); else held=$(nginx_rss); fi
  # Another client, beyond the ones held: still answered?
  answer=$(curl -s -o /dev/null -w '%{http_code}' "$url" || true)
  kill "$hold"; wait "$hold" 2>/dev/null || true
  printf '%-8s %10s %10s  (%s; one more client answered %s)\n' "$target" "$idle" "$held" \
    "$(cat "$work/hold.out")" "$answer"
done
