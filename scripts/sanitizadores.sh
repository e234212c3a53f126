#!/usr/bin/env bash
# Builds the whole project with the address and undefined-behaviour sanitizers into
# ./build-san (Ninja, two jobs) and runs every test there; any undefined behaviour is
# fatal and every report prints its call stack. Extra arguments go to ctest (-R, -L, -j).
#   scripts/sanitizadores.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
fontes=$PWD
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
ninja -C build-san -j2
# Every report also lands in build-san/relatorios (the end-to-end cases keep the
# program's own output in their folders).
relatorios=$fontes/build-san/relatorios
rm -rf "$relatorios"; mkdir -p "$relatorios"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_init_order=1:log_path=$relatorios/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$relatorios/ubsan"
# The leak check does not walk thread-local storage: with libraries opened at run time its
# walk of the dynamic thread-local blocks crashes the checker itself (g++ 12, glibc 2.36).
export LSAN_OPTIONS="use_tls=0:suppressions=$fontes/scripts/sanitizadores.supp:print_suppressions=0"
cd build-san
codigo=0
ctest --output-on-failure "$@" || codigo=$?
if compgen -G "$relatorios/*" >/dev/null; then
  echo "Relatórios dos sanitizadores:"
  for r in "$relatorios"/*; do echo "== $r"; head -40 "$r"; done
  [ $codigo = 0 ] && codigo=1
fi
exit $codigo
