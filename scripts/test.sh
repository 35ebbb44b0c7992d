#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: once in a normal build,
# once under AddressSanitizer and UndefinedBehaviorSanitizer.
# usage: scripts/test.sh [release|asan|all]   (default all)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

run() {
  local flavour="$1" dir="$2"
  scripts/build.sh "$flavour"
  ( cd "$dir" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600 )
}

case "${1:-all}" in
  release) run release build ;;
  asan)    run asan build-asan ;;
  all)     run release build; run asan build-asan ;;
  *) echo "usage: $0 [release|asan|all]" >&2; exit 2 ;;
esac
