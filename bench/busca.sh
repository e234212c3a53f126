#!/usr/bin/env bash
# The screen search per key typed on a generated catalogue (default 50,000 entries over
# the fifteen systems): p50/p95 of the catalogue in memory, of the database's two queries
# and of a bare case-insensitive scan, plus the one-time reading of the catalogue.
#   bench/busca.sh [entradas] [repetições]   (run ./test.sh or scripts/compila.sh first)
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen TAVEX_MODULOS="$PWD/build/modulos" TAVEX_FONTES="$PWD"
exec build/bench/busca "${1:-50000}" "${2:-3}"
