#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program on its defaults: the default amp on the
# default audio device (the dummy device where the machine has none), its page in its window.
# Without a display (DISPLAY unset) the window goes to a private X server of its own.
# Arguments go to the program (e.g. -config).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh release zunt_standalone

if [ -n "${DISPLAY:-}" ]; then
  exec "build/ZUNT AMP" "$@"
fi

# No display: a private X server on a free display from 90 on (never 0), in a session of its own
# so that a signal to this script's group reaches the program first and the server only after
# the program has saved its settings and ended.
for number in $(seq 90 189); do
  [ -e "/tmp/.X$number-lock" ] && continue
  setsid Xvfb ":$number" -nolisten tcp -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -S "/tmp/.X11-unix/X$number" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$xvfb_pid" 2>/dev/null && [ -S "/tmp/.X11-unix/X$number" ]; then
    export DISPLAY=":$number"
    break
  fi
done
[ -n "${DISPLAY:-}" ] || { echo "no display, and no X server could be started" >&2; exit 1; }
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
echo "No display: the window is on the private X server $DISPLAY"

"build/ZUNT AMP" "$@" &
program=$!
trap 'kill -TERM "$program" 2>/dev/null || true' INT TERM
status=0
while kill -0 "$program" 2>/dev/null; do
  wait "$program" || status=$?
done
exit "$status"
