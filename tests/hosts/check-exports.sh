#!/usr/bin/env bash
# Each plug-in library shows hosts only its format's entry points, so the JUCE inside it never
# meets a host's JUCE or another plug-in's.
# usage: check-exports.sh PLUGIN-FOLDER NAME
set -euo pipefail
folder="$1" name="$2"
status=0
check() {
  local library="$1" expected="$2" found
  found="$(nm -D --defined-only "$library" | awk '{ print $3 }' | sort | tr '\n' ' ')"
  if [ "$found" != "$expected " ]; then
    echo "$library exports [$found], expected [$expected]" >&2
    status=1
  fi
}
check "$folder/VST3/$name.vst3/Contents/x86_64-linux/$name.so" "GetPluginFactory ModuleEntry ModuleExit"
check "$folder/LV2/$name.lv2/$name.so" "lv2_descriptor lv2ui_descriptor"
check "$folder/VST/$name.so" "VSTPluginMain main"
exit $status
