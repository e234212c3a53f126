#!/usr/bin/env bash
# Cost of a signed-in shell left alone: CPU time (share of one core) and wake-ups per
# second (context switches of every thread) over a window of idle time, on a throw-away
# demo installation, offscreen, signed in through the real dialog.
#   bench/ocioso.sh [segundos] [pasta-build]   (run ./test.sh or scripts/compila.sh first)
set -euo pipefail
cd "$(dirname "$0")/.."
janela=${1:-30}
build=${2:-build}
dir=$(mktemp -d "${TMPDIR:-/tmp}/tavex-ocioso.XXXXXX")
scripts/cria-instalacao.sh "$build" "$dir"
assentamento=5
cat > "$dir/roteiro.aut" <<AUT
form TfrSenhaUsuario espera 0
form TfrSenhaUsuario preenche edUsuario=demo
form TfrSenhaUsuario preenche edSenha=demo
form TfrSenhaUsuario clica btOK
dialogo Deseja sair do sistema => Sim
encerra $(( (janela + assentamento + 5) * 1000 ))
AUT
export TAVEX_AUTOMACAO="$dir/roteiro.aut" TAVEX_PASTA_TRAVAS="$dir/travas" QT_QPA_PLATFORM=offscreen
export TAVEX_MEDICAO="$dir/medicao.txt"
unset FIREBIRD_LOCK
"$dir/modulos/tavex" >"$dir/saida.txt" 2>&1 &
pid=$!
disown "$pid" # its end (killed below) is no news
trap 'kill -KILL "$pid" 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 300); do [ -s "$TAVEX_MEDICAO" ] && break; sleep 0.1; done
[ -s "$TAVEX_MEDICAO" ] || { echo "o shell não chegou à janela principal:" >&2; tail -5 "$dir/saida.txt" >&2; exit 1; }
sleep "$assentamento"

# utime+stime of the process (clock ticks); per thread: name and voluntary+involuntary switches.
cpu() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
trocas() {
  for t in /proc/"$pid"/task/*; do
    [ -r "$t/status" ] || continue
    awk -v id="${t##*/}" '/^Name:/ { n = $2 } /ctxt_switches/ { s += $2 } END { print id, n, s }' "$t/status"
  done
}
cpu0=$(cpu); trocas > "$dir/trocas0"
sleep "$janela"
cpu1=$(cpu); trocas > "$dir/trocas1"
hz=$(getconf CLK_TCK)

awk -v c0="$cpu0" -v c1="$cpu1" -v hz="$hz" -v s="$janela" 'BEGIN {
  printf "janela de ocio: %d s\n", s
  printf "cpu: %.2f s de cpu, %.3f %% de um nucleo\n", (c1 - c0) / hz, 100 * (c1 - c0) / hz / s
}'
awk -v s="$janela" '
  NR == FNR { antes[$1] = $3; next }
  { d = $3 - ($1 in antes ? antes[$1] : 0); total += d; printf "  thread %-8s %-16s %7.2f despertares/s\n", $1, $2, d / s }
  END { printf "despertares: %.2f por segundo (todas as threads)\n", total / s }' "$dir/trocas0" "$dir/trocas1"
