#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Zenora! needs.
# Packages already present are skipped; sudo is used when not running as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-multimedia-dev qt6-qpa-plugins
  libsdl2-dev libassimp-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  espeak-ng sox
  xvfb xauth xdotool openbox libgl1-mesa-dri libglx-mesa0 libgl-dev mesa-utils
  xplanet-images fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
