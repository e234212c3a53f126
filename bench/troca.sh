#!/usr/bin/env bash
# A change of system into the largest demo menu (click on the systems pop-up to the
# menu on the window) against the same menu built straight with Qt, and the memory after
# entering all fifteen systems, on a throw-away installation.
#   bench/troca.sh [repetições]      (run ./test.sh or scripts/compila.sh first)
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen TAVEX_MODULOS="$PWD/build/modulos" TAVEX_FONTES="$PWD"
exec build/bench/troca "${1:-20}"
