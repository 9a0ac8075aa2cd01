#!/bin/sh
# Synthesizes one sound effect with sox:
#   make_effect.sh once <output.wav> <sox effect chain...>
#   make_effect.sh loop <output.wav> <zenora-wav-loop program> <sox effect chain...>
# The chain follows "sox -n out.wav"; a one-shot gets a 10 ms fade-out at its end, a loop is made
# seamless by zenora-wav-loop. The output is a 22050 Hz 16-bit mono WAV, written whole to a
# temporary file first and then renamed into place.
set -eu
kind=$1 out=$2
shift 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
case "$kind" in
  once)
    sox -R -n -r 22050 -c 1 -b 16 "$tmp/raw.wav" "$@"
    sox -R "$tmp/raw.wav" "$tmp/effect.wav" fade q 0 0 0.01
    ;;
  loop)
    looper=$1
    shift
    sox -R -n -r 22050 -c 1 -b 16 "$tmp/raw.wav" "$@"
    "$looper" "$tmp/raw.wav" "$tmp/effect.wav" 0.25
    ;;
  *)
    echo "make_effect.sh: unknown kind $kind" >&2
    exit 2
    ;;
esac
mkdir -p "$(dirname "$out")"
cp "$tmp/effect.wav" "$out.part"
mv -f "$out.part" "$out"
