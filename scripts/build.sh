#!/usr/bin/env bash
# Configures and builds one build folder in parallel.
# usage: scripts/build.sh [release|asan|tsan] [cmake targets...]
set -euo pipefail
cd "$(dirname "$0")/.."

flavour="${1:-release}"
shift || true

case "$flavour" in
  release) dir=build; extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  # -O1 keeps the reports exact and runs the sound sweeps three times faster than -O0.
  asan)    dir=build-asan; extra=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" "-DCMAKE_C_FLAGS_DEBUG=-g -O1" -DZUNT_SANITIZE=address,undefined) ;;
  # Only for the threaded tests: optimised, so that the races are met at a useful rate.
  tsan)    dir=build-tsan; extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNT_SANITIZE=thread -DZUNT_BUILD_BENCH=OFF) ;;
  *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" "${generator[@]}" "${launcher[@]}" "${extra[@]}"
fi
jobs="$(nproc)"
if [ $# -gt 0 ]; then
  cmake --build "$dir" --parallel "$jobs" --target "$@"
else
  cmake --build "$dir" --parallel "$jobs"
fi
