#!/usr/bin/env bash
# Installs every Debian package SoVerse needs to build, test and run. Safe to run again.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-pdf-dev libgl-dev libglx-dev
  # Qt's own Chinese texts of its standard buttons (qtbase_zh_CN.qm)
  qt6-translations-l10n
  # sound, MIDI and media
  libfluidsynth-dev librtmidi-dev libasound2-dev libmpg123-dev fluid-soundfont-gm ffmpeg
  # a JACK server with the dummy driver for the MIDI round-trip tests; onset analysis of rendered sound
  jackd2 aubio-tools
  # asking whether a JACK server runs before the synthesiser plays through it
  libjack-jackd2-dev
  # files and images
  libzip-dev libqrencode-dev libgif-dev libjpeg-dev zlib1g-dev libhpdf-dev libcurl4-openssl-dev
  # TIFF and other image formats for Qt's image writer
  qt6-image-formats-plugins
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth poppler-utils
  # checking written MusicXML against its schema (xmllint) and reading it in a second notation program
  libxml2-utils musescore3
  # reading exported images and Word documents, and rendering SVG pictures, as programs we do not write
  python3-pil python3-docx librsvg2-bin
  # reading the QR codes we draw (zbarimg)
  zbar-tools
  # driving the real program under Xvfb and taking its screenshots
  xdotool imagemagick
  # MIDI files for the MIDI file tests (csvmidi, midicsv)
  midicsv
  # the document file association of the current user
  desktop-file-utils shared-mime-info
  # font generation and fonts
  python3-fonttools python3-numpy fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-noto-cjk fonts-arphic-ukai
  fontconfig
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
