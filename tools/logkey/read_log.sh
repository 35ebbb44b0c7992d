#!/usr/bin/env bash
# Deciphers an enciphered log with the private key: each 128-byte block is one RSA PKCS#1 v1.5
# encryption; the plaintexts joined in file order are the log's text.
#
# usage: tools/logkey/read_log.sh <private key file> [log file]
#        (default log: ${XDG_STATE_HOME:-$HOME/.local/state}/Zunt/Log/Zunt_enc.log)
set -euo pipefail
key="$1"
log="${2:-${XDG_STATE_HOME:-$HOME/.local/state}/Zunt/Log/Zunt_enc.log}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

split -b 128 -a 6 -d "$log" "$work/block."
for block in "$work"/block.*; do
  openssl pkeyutl -decrypt -inkey "$key" -pkeyopt rsa_padding_mode:pkcs1 -in "$block" ||
    echo "[block ${block##*.} does not decipher]" >&2
done
