#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program on its defaults.
# Until the standalone program lands this runs the effect benchmarks (CPU time per second of audio).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh release zunt_bench
exec build/bench/zunt_bench "$@"
