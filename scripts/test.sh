#!/usr/bin/env bash
# Installs what is missing, then builds and runs the tests: every test in a normal build and again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the threaded tests under
# ThreadSanitizer, then the fuzz targets for a bounded time.
# usage: scripts/test.sh [release|asan|tsan|fuzz|all]   (default all)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

# Threaded tests live in suites whose names end in "Threads" or "Concurrency", or are named for
# what runs beside the audio ("...WhileProcessing", "...WhileAudioRuns", "...Threads..."), in these
# programs.
threaded_programs=(zunt_engine_tests zunt_model_tests zunt_dsp_tests zunt_logging_tests zunt_presets_tests zunt_device_tests zunt_processor_tests zunt_editor_tests zunt_standalone_tests zunt_network_tests zunt_unitlink_tests)
threaded_tests='^[A-Za-z]*(Threads|Concurrency)[.]|[.][A-Za-z]*(Threads|WhileProcessing|WhileAudioRuns)'

run() {
  local flavour="$1" dir="$2"
  scripts/build.sh "$flavour"
  ( cd "$dir" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600 )
  # Once in a real DAW, from the release build's plug-ins.
  if [ "$flavour" = release ]; then scripts/ardour-render.sh "$dir"; fi
}

run_threaded() {
  scripts/build.sh tsan "${threaded_programs[@]}"
  ( cd build-tsan && ctest --output-on-failure --parallel "$(nproc)" --timeout 600 --no-tests=error -R "$threaded_tests" )
}

case "${1:-all}" in
  release) run release build ;;
  asan)    run asan build-asan ;;
  tsan)    run_threaded ;;
  fuzz)    scripts/fuzz.sh 60 ;;
  all)     run release build; run asan build-asan; run_threaded; scripts/fuzz.sh 60 ;;
  *) echo "usage: $0 [release|asan|tsan|fuzz|all]" >&2; exit 2 ;;
esac
