#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (folder build-fuzz) and runs them all at
# once, each for a bounded time over a copy of its committed seed corpus tests/fuzz/corpus/<name>/.
# A crash, a sanitizer report or a broken rule fails the script: the input is printed and kept
# in build-fuzz/fuzz-run/<name>/; once mended, add it to the target's corpus.
# usage: scripts/fuzz.sh [seconds per target]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

scripts/deps.sh

# clang, and the runtime of its version that holds libFuzzer and the sanitizers.
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
install() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
install clang
install "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"

dir=build-fuzz
if [ ! -f "$dir/CMakeCache.txt" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNT_BUILD_FUZZ=ON -DZUNT_BUILD_BENCH=OFF
fi
cmake --build "$dir" --parallel "$(nproc)" --target zunt_fuzz

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run="$dir/fuzz-run"
rm -rf "$run"
names=()
for target in "$dir"/fuzz/zunt_fuzz_*; do
  name="${target##*/zunt_fuzz_}"
  names+=("$name")
  mkdir -p "$run/$name/corpus"
  cp tests/fuzz/corpus/"$name"/* "$run/$name/corpus/"
  # -timeout: an input that takes this long counts as a hang; the pipe target's inputs must fit
  # its pipe, and bigger inputs would only slow the others down.
  ( rc=0
    "$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -max_len=16384 \
      -artifact_prefix="$run/$name/" -print_final_stats=1 "$run/$name/corpus" >"$run/$name/log" 2>&1 || rc=$?
    echo "$rc" >"$run/$name/rc" ) &
done
wait

passed=0
failed=0
for name in "${names[@]}"; do
  if [ "$(cat "$run/$name/rc")" = 0 ]; then
    passed=$((passed + 1))
    echo "fuzz $name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$run/$name/log" | grep -o '[0-9]*$') runs, no fault"
    continue
  fi
  failed=$((failed + 1))
  echo "fuzz $name: FAILED (log: $run/$name/log)"
  tail -n 60 "$run/$name/log"
  for input in "$run/$name"/crash-* "$run/$name"/leak-* "$run/$name"/timeout-* "$run/$name"/oom-*; do
    [ -f "$input" ] || continue
    echo "input $input ($(stat -c %s "$input") bytes), to add to tests/fuzz/corpus/$name/ once mended:"
    od -A d -t x1z "$input" | head -n 40
  done
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
