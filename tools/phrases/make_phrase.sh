#!/bin/sh
# Speaks one radio phrase and shapes it into a band-limited radio voice:
#   make_phrase.sh <output.wav> <espeak-ng voice> <pitch> <words per minute> <words>
# Words "(pause S)" give S seconds of open carrier instead. The output is a 22050 Hz 16-bit mono WAV,
# written whole to a temporary file first and then renamed into place.
set -eu
out=$1 voice=$2 pitch=$3 speed=$4 words=$5
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rate="-r 22050 -c 1 -b 16"

case "$words" in
  "(pause "*")")
    seconds=${words#(pause }
    seconds=${seconds%)}
    sox -R -n $rate "$tmp/voice.wav" trim 0 "$seconds"
    ;;
  *)
    printf '%s' "$words" | espeak-ng --stdin -v "$voice" -p "$pitch" -s "$speed" -w "$tmp/raw.wav"
    # Trim the speech to its words, then a telephone-band voice: cut the lows and highs, squeeze the
    # dynamics, a little grit.
    sox -R "$tmp/raw.wav" $rate "$tmp/voice.wav" gain -8 silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse pad 0.06 0.1 highpass 300 \
        compand 0.01,0.15 -70,-70,-40,-20,-10,-8,0,-4 -4 -90 0.05 overdrive 6 sinc 300-3000 gain -n -4
    ;;
esac

# Light carrier hiss under the whole phrase, then fade the ends so the phrase starts and stops cleanly.
seconds=$(soxi -D "$tmp/voice.wav")
sox -R -n $rate "$tmp/hiss.wav" synth "$seconds" whitenoise gain -12 sinc 300-3200 gain -n -34
sox -R -m -v 1 "$tmp/voice.wav" -v 1 "$tmp/hiss.wav" $rate "$tmp/phrase.wav" fade q 0.01 0 0.02

mkdir -p "$(dirname "$out")"
cp "$tmp/phrase.wav" "$out.part"
mv -f "$out.part" "$out"
