#!/usr/bin/env bash
# Installs from Debian's archive whatever Quillmark needs to build, run and test.
set -euo pipefail
packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
          qt6-documentation-tools libqt6help6 libqt6svg6 libgl1-mesa-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-sil-doulos xvfb xdotool imagemagick x11-utils
          qt6-svg-dev praat
          texlive-xetex texlive-luatex texlive-latex-recommended texlive-latex-extra poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
