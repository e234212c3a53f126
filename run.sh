#!/usr/bin/env bash
# Runs the shell on the demo installation. Without a display it uses a virtual one,
# signs in as the demo user through the real dialog, saves screenshots under
# build/capturas and exits with the shell's exit code.
set -euo pipefail
cd "$(dirname "$0")"
scripts/dependencias.sh
scripts/compila.sh
demo=build/demo
rm -rf "$demo"
scripts/cria-instalacao.sh build "$demo"
export TAVEX_PASTA_TRAVAS="$PWD/$demo/travas"
if [ -z "${DISPLAY:-}" ]; then
  rm -rf build/capturas
  export TAVEX_AUTOMACAO="$PWD/scripts/demo.aut" TAVEX_CAPTURAS="$PWD/build/capturas"
  export TAVEX_TRANSCRICAO="$PWD/build/capturas/dialogos.txt"
  mkdir -p build/capturas
  codigo=0
  xvfb-run -a -s "-screen 0 1366x768x24" "$demo/modulos/tavex" "$@" || codigo=$?
  echo "capturas em build/capturas:"; ls build/capturas
  exit $codigo
fi
exec "$demo/modulos/tavex" "$@"
