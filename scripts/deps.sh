#!/usr/bin/env bash
# Installs what KELSAR needs to build, test and run on Debian 12 (as root, or through sudo).
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-l10n-tools qt6-translations-l10n libqt6sql6-sqlite libsqlite3-dev libqt6sql6-psql qt6-image-formats-plugins libgl1-mesa-dev
  postgresql
  libfontconfig-dev mdbtools-dev libxlsxwriter-dev libminizip-dev libsqlite3-dev libssl-dev python3-openpyxl
  fonts-liberation2 fonts-wqy-microhei
  xvfb xauth imagemagick clang-format poppler-utils
  help2man dpkg-dev file desktop-file-utils appstream
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
