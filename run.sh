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
# The stand-in of the maker's web SQL service, beside the demo, stopped at exit.
mkdir -p "$demo/web"
coproc WEB { exec build/modulos/tavex-web "$PWD/$demo/web/web.sqlite"; }
web_pid=$WEB_PID
trap 'kill $web_pid 2>/dev/null || true' EXIT
read -r -t 10 porta_web <&"${WEB[0]}" || { echo "tavex-web não iniciou" >&2; exit 1; }
scripts/cria-instalacao.sh build "$demo" --servico-web "http://127.0.0.1:$porta_web"
# The demo database is an unofficial copy: the sign-in says so and the main window shows
# its watermarks.
printf "%s;\ncommit;\n" "UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORSTR) VALUES ('NEWOFICIALBD', 'demonstração') MATCHING (BDPARAM)" |
  FIREBIRD="$PWD/$demo/modulos/firebird" FIREBIRD_LOCK="$PWD/$demo/servidor/lock" isql-fb -q -ch UTF8 -user SYSDBA "$PWD/$demo/servidor/TAVEX.FDB"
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
codigo=0
"$demo/modulos/tavex" "$@" || codigo=$?
exit $codigo
