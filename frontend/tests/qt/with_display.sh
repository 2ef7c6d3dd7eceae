#!/bin/sh
# Runs a test program that needs an X display: on the session's own when there is one, else
# on a virtual one of its own (Xvfb). Without either, the test is skipped (status 77).
if [ -n "${DISPLAY:-}" ]; then exec "$@"; fi
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
fi
echo "$1 needs an X display: run it on one, or install xvfb" >&2
exit 77
