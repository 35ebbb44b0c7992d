#!/usr/bin/env bash
# Renders a guitar take through the LV2 and the VST3 plug-in in Ardour 7, headless (the "None
# (Dummy)" backend, one session per process), and checks each export: 32-bit float WAV without
# dither, finite, not silent; and that Ardour lists the plug-in's parameters as automatable.
# usage: scripts/ardour-render.sh [build folder]   (default build; needs its plugins/ folder)
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
plugins="$build/plugins"
here="$PWD/scripts/ardour"
name="ZUNT AMP"
lv2_uri="https://plugins.quellmark.com/zunt-amp"
[ -f "$plugins/LV2/$name.lv2/manifest.ttl" ] && [ -d "$plugins/VST3/$name.vst3" ] || {
  echo "no plug-ins under $plugins: build the release first" >&2; exit 1; }

work="$(mktemp -d)"
[ -n "${ZUNT_KEEP_ARDOUR_WORK:-}" ] && echo "work folder: $work" || trap 'rm -rf "$work"' EXIT
# Ardour's settings, caches and plug-in folders all live in a temporary home.
export HOME="$work/home"
mkdir -p "$HOME/.lv2" "$HOME/.vst3" "$HOME/.config/ardour7/export"
ln -s "$plugins/LV2/$name.lv2" "$HOME/.lv2/"
ln -s "$plugins/VST3/$name.vst3" "$HOME/.vst3/"

# Export format: WAV, 32-bit float, no dither, no normalising; and the preset that names it.
format_id=5a1e7c0e-2b7e-4f55-9a1c-7a6d2d7e0b01
preset_id=5a1e7c0e-2b7e-4f55-9a1c-7a6d2d7e0b02
# Ardour's element for one export format, spelled as its files spell it.
format_element="ExportFormat""Spec""ification"
cat > "$HOME/.config/ardour7/export/zunt-float.format" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<$format_element name="Zunt float" id="$format_id" with-cue="false" with-toc="false" with-mp4chaps="false" command="" analyse="false" soundcloud-upload="false">
  <Encoding id="F_WAV" type="T_Sndfile" extension="wav" name="WAV" has-sample-format="true" channel-limit="256"/>
  <SampleRate rate="1"/>
  <SRCQuality quality="SRC_SincBest"/>
  <EncodingOptions>
    <Option name="sample-format" value="SF_Float"/>
    <Option name="dithering" value="D_None"/>
    <Option name="tag-metadata" value="false"/>
    <Option name="tag-support" value="false"/>
    <Option name="broadcast-info" value="false"/>
  </EncodingOptions>
  <Processing>
    <Normalize enabled="false" loudness="no" dbfs="0" lufs="-23" dbtp="-1"/>
    <Silence><Start><Trim enabled="false"/><Add enabled="false"><Duration format="Timecode" hours="0" minutes="0" seconds="0" frames="0"/></Add></Start>
      <End><Trim enabled="false"/><Add enabled="false"><Duration format="Timecode" hours="0" minutes="0" seconds="0" frames="0"/></Add></End></Silence>
  </Processing>
</$format_element>
XML
cat > "$HOME/.config/ardour7/export/zunt-float.preset" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<ExportPreset id="$preset_id" name="Zunt float">
  <ExportFormat id="$format_id"/>
  <ExportFilename><Folder relative="1" path="export"/><Field name="label" enabled="1"/></ExportFilename>
</ExportPreset>
XML

lua() { timeout 120 ardour7-lua "$@" </dev/null; }

echo "== recording the take"
export ZUNT_SESSION_NAME=guitar ZUNT_TAKE_SECONDS=2.5
ZUNT_SESSION_DIR="$work/guitar" lua "$here/record-session.lua" > "$work/record.log" 2>&1 || {
  cat "$work/record.log"; exit 1; }
takes=("$work"/guitar/interchange/guitar/audiofiles/*%L.wav)
[ -f "${takes[0]}" ] || { cat "$work/record.log"; echo "Ardour recorded no take" >&2; exit 1; }
python3 "$here/guitar-wav.py" write "${takes[0]}" "${takes[0]/\%L.wav/%R.wav}"

echo "== scanning the VST3"
LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -f "$HOME/.vst3/$name.vst3"

status=0
for kind in LV2 VST3; do
  echo "== rendering through the $kind"
  cp -r "$work/guitar" "$work/$kind"
  id="$lv2_uri"; [ "$kind" = VST3 ] && id="$name"
  if ! ZUNT_SESSION_DIR="$work/$kind" ZUNT_PLUGIN_ID="$id" ZUNT_PLUGIN_TYPE="$kind" ZUNT_EXPORT_DIR="$work/export-$kind" \
       ZUNT_EXPORT_NAME="render-$kind" ZUNT_EXPORT_PRESET="$preset_id" \
       lua "$here/render-session.lua" > "$work/$kind.log" 2>&1; then
    cat "$work/$kind.log"; echo "$kind: Ardour failed" >&2; status=1; continue
  fi
  grep -E "^(plugin|automatable) " "$work/$kind.log" || true
  for parameter in Gain Bass Middle Treble Presence Master; do
    grep -qx "automatable $parameter" "$work/$kind.log" || {
      echo "$kind: Ardour lists no automatable parameter $parameter" >&2; status=1; }
  done
  render=("$work/export-$kind"/*.wav)
  [ -f "${render[0]}" ] || { cat "$work/$kind.log"; echo "$kind: no export" >&2; status=1; continue; }
  python3 "$here/guitar-wav.py" check "${render[0]}" "${takes[0]}" || status=1
done
exit $status
