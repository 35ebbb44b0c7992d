#!/usr/bin/env bash
# Makes a new key pair for the enciphered log: a 1024-bit RSA key (the log's blocks are 128
# bytes). The public half replaces data/keys/log_public.pem (PEM SubjectPublicKeyInfo, 272
# characters); the private half is written outside the repository and must never be committed.
#
# usage: tools/logkey/make_key_pair.sh [private key file]
#        (default: $HOME/.zunt/log_private.pem; an existing file is never overwritten)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
private="${1:-$HOME/.zunt/log_private.pem}"
public="$root/data/keys/log_public.pem"

mkdir -p "$(dirname "$private")"
private="$(cd "$(dirname "$private")" && pwd)/$(basename "$private")"
case "$private" in
  "$root"/*) echo "the private key must lie outside the repository: $private" >&2; exit 2 ;;
esac
[ -e "$private" ] && { echo "will not overwrite $private" >&2; exit 2; }

(umask 077 && openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -out "$private" 2>/dev/null)
openssl pkey -in "$private" -pubout -out "$public"
echo "private key: $private (keep it safe, outside git)"
echo "public key:  $public ($(wc -c <"$public") bytes)"
