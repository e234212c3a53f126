#!/usr/bin/env bash
# Launch to signed-in main window on the demo installation: wall time and peak memory
# (VmHWM) of the shell process, over several runs, signing in through the real dialog.
#   bench/inicio.sh [repeticoes]      (run ./test.sh or scripts/compila.sh first)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-5}
dir=build/bench-inicio
rm -rf "$dir"
scripts/cria-instalacao.sh build "$dir"
cat > "$dir/roteiro.aut" <<'AUT'
form TfrSenhaUsuario espera 0
form TfrSenhaUsuario preenche edUsuario=demo
form TfrSenhaUsuario preenche edSenha=demo
form TfrSenhaUsuario clica btOK
dialogo Deseja sair do sistema => Sim
encerra 0
AUT
export TAVEX_AUTOMACAO="$PWD/$dir/roteiro.aut" TAVEX_PASTA_TRAVAS="$PWD/$dir/travas" QT_QPA_PLATFORM=offscreen
export TAVEX_MEDICAO="$PWD/$dir/medicao.txt"
unset FIREBIRD_LOCK
for i in $(seq "$n"); do
  rm -f "$TAVEX_MEDICAO"
  inicio=$(date +%s%N)
  "$dir/modulos/tavex" >/dev/null 2>&1
  # shellcheck disable=SC1090
  . "$TAVEX_MEDICAO"
  echo "execucao $i: inicio_ate_entrada_ms=$(( (entrada_ns - inicio) / 1000000 )) pico_kb=$pico_kb"
done
