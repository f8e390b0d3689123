#!/usr/bin/env bash
# Installs what is missing, builds KELSAR and starts it. Extra arguments go to the program,
# e.g. scripts/run.sh --data-dir ~/kelsar-data
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELSAR_BUILD_TESTS=OFF -DKELSAR_BUILD_BENCH=OFF
cmake --build build --target kelsar
exec ./build/kelsar "$@"
