#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Quiet and quick when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  # libcurl4-openssl-dev goes in the same install as juce-modules-source, so JUCE
  # does not pull the GnuTLS flavour that conflicts with it.
  juce-modules-source libcurl4-openssl-dev fst-dev lv2-dev
  libjsoncpp-dev libssl-dev libsoundtouch-dev libkissfft-dev libb64-dev libgoogle-glog-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libjpeg-dev libflac-dev libvorbis-dev libogg-dev zlib1g-dev
  libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
  libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libgl-dev
  python3-numpy python3-scipy
  # The lettering of amp icons; its DejaVu Sans stands in for any family the machine lacks.
  fonts-dejavu-core
  # The plug-ins' hosts: the project's own on lilv, and Ardour 7 with its Lua session tool.
  liblilv-dev ardour
  chromium xvfb
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
