#!/usr/bin/env bash
# Installs what is missing, builds KELSAR for release and makes a Debian package of it:
# build-package/kelsar_<version>_<arch>.deb, installed with `apt install ./kelsar_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DKELSAR_BUILD_TESTS=OFF -DKELSAR_BUILD_BENCH=OFF
cmake --build build-package
(cd build-package && rm -f kelsar_*.deb && cpack -G DEB)
ls build-package/kelsar_*.deb
