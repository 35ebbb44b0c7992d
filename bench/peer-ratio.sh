#!/usr/bin/env bash
# The plug-in's default chain against a peer LV2 amp in the project's own lilv host: the same 30 s
# plucked 110 Hz DI (synthesised, fixed seed), 48 kHz, 128-sample blocks, stereo, one process per
# round, ours and the peer alternating. Prints the thread-CPU medians (seconds per second of audio)
# and ours / peer, for sound and for silence after a note.
# usage: bench/peer-ratio.sh [rounds] (default 7; build folder: $BUILD, default build/)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds="${1:-7}"
build="${BUILD:-build}"
peerUri="http://guitarix.sourceforge.net/plugins/gx_amp_stereo#GUITARIX_ST"
peerFolder="${PEER_LV2_FOLDER:-/usr/lib/lv2}"
bench="$build/bench/zunt_plugin_bench"

if [ ! -d "$peerFolder/gx_amp_stereo.lv2" ]; then
  echo "installing the peer (guitarix-lv2)"
  runAsRoot=()
  [ "$(id -u)" -ne 0 ] && runAsRoot=(sudo)
  if ! "${runAsRoot[@]}" apt-get install -y guitarix-lv2 >/dev/null; then
    echo "guitarix-lv2 could not be installed: no peer to compare with" >&2
    exit 1
  fi
fi
if [ ! -x "$bench" ]; then
  cmake --build "$build" --parallel 3 --target zunt_plugin_bench
fi

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# The plug-ins' own chatter goes to the log, shown only when a render fails.
figure()
{
  if ! "$bench" render "$@" 2>"$log" >"$log.out"; then
    cat "$log" "$log.out" >&2
    exit 1
  fi
  awk '/^thread_cpu_per_audio_s/ { print $2 }' "$log.out"
  rm -f "$log.out"
}

for mode in sound silence; do
  extra=()
  [ "$mode" = silence ] && extra=(--silence)
  ours=() peer=()
  for ((r = 1; r <= rounds; ++r)); do
    ours+=("$(figure "${extra[@]}")")
    peer+=("$(figure --uri "$peerUri" --folder "$peerFolder" "${extra[@]}")")
  done
  oursMedian="$(printf '%s\n' "${ours[@]}" | median)"
  peerMedian="$(printf '%s\n' "${peer[@]}" | median)"
  echo "$mode: ours ${ours[*]}"
  echo "$mode: peer ${peer[*]}"
  awk -v m="$mode" -v o="$oursMedian" -v p="$peerMedian" \
    'BEGIN { printf "%s: median ours %.5f, peer %.5f s/s of audio; ratio ours/peer %.3f\n", m, o, p, o / p }'
done
