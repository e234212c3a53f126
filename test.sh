#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, GUI offscreen, end to end).
set -euo pipefail
cd "$(dirname "$0")"
scripts/dependencias.sh
python3 scripts/check-menus.py modules/menus >/dev/null
scripts/compila.sh
cd build
ctest -j2 --output-on-failure
