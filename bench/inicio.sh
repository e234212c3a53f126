#!/usr/bin/env bash
# Launch to signed-in main window on the demo installation against the floor program
# (bench/piso_inicio: plain Qt, the same database, sign-in query, password hash and
# automation pauses), run alternately; the ratio of the medians with its goal, the shell's
# time step by step, and the peak memory (VmHWM) of both at that moment.
#   bench/inicio.sh [repeticoes]      (run ./test.sh or scripts/compila.sh first)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-5}
dir=build/bench-inicio
piso=build/bench/piso_inicio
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
# A desk's screen (the offscreen default of 800 x 600 asks the low-resolution question,
# and answering it is the automation's own pause), and a home of its own.
cat > "$dir/tela.json" <<'TELA'
{"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}
TELA
mkdir -p "$dir/home"
export HOME="$PWD/$dir/home" XDG_CONFIG_HOME="$PWD/$dir/home/.config" XDG_RUNTIME_DIR="$PWD/$dir/home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
export TAVEX_AUTOMACAO="$PWD/$dir/roteiro.aut" TAVEX_PASTA_TRAVAS="$PWD/$dir/travas"
export QT_QPA_PLATFORM="offscreen:configfile=$PWD/$dir/tela.json"
export TAVEX_MEDICAO="$PWD/$dir/medicao.txt" TAVEX_TRANSCRICAO="$PWD/$dir/dialogos.txt"
unset FIREBIRD_LOCK FIREBIRD
resultados="$dir/resultados.txt"
: > "$resultados"
: > "$TAVEX_TRANSCRICAO"

# One run of either side: "<lado> <ms> <pico_kb>" and, for the shell, its steps.
roda() {
  local lado=$1 registra=$2 inicio
  rm -f "$TAVEX_MEDICAO"
  inicio=$(date +%s%N)
  if [ "$lado" = tavex ]; then
    "$dir/modulos/tavex" >/dev/null 2>&1 || true
  else
    "$piso" "$dir/servidor/TAVEX.FDB" demo demo "$TAVEX_MEDICAO" >/dev/null 2>&1 || true
  fi
  if [ ! -s "$TAVEX_MEDICAO" ]; then
    echo "$lado: a execução não chegou à janela com o usuário conectado" >&2
    exit 1
  fi
  local entrada pico
  entrada=$(sed -n 's/^entrada_ns=//p' "$TAVEX_MEDICAO")
  pico=$(sed -n 's/^pico_kb=//p' "$TAVEX_MEDICAO")
  [ "$registra" = 1 ] || return 0
  echo "$lado $(( (entrada - inicio) / 1000000 )) $pico" >> "$resultados"
  sed -n 's/^etapa=/etapa|/p' "$TAVEX_MEDICAO" >> "$resultados"
  echo "execucao $i $lado: inicio_ate_entrada_ms=$(( (entrada - inicio) / 1000000 )) pico_kb=$pico"
}

# One of each first, not counted: the files and the database in the page cache.
i=0
roda tavex 0
roda piso 0
for i in $(seq "$n"); do
  roda tavex 1
  roda piso 1
done

# A message box answered by the automation before the user is in adds its 200 ms pause.
if grep -v 'Deseja sair' "$TAVEX_TRANSCRICAO" | grep -q '(mostrado)'; then
  echo "aviso: mensagens respondidas pela automação durante o início (200 ms de pausa cada):" >&2
  grep -v 'Deseja sair' "$TAVEX_TRANSCRICAO" | grep '(mostrado)' | cut -f3 | sort | uniq -c >&2
fi

awk -v n="$n" '
  function mediana(v, k,   i, j, t) {
    for (i = 2; i <= k; i++) { t = v[i]; for (j = i - 1; j >= 1 && v[j] > t; j--) v[j + 1] = v[j]; v[j + 1] = t }
    return k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
  }
  $1 == "tavex" { tt[++nt] = $2; mt[nt] = $3; next }
  $1 == "piso"  { tp[++np] = $2; mp[np] = $3; next }
  /^etapa\|/ {
    split($0, c, "|")
    if (!(c[2] in visto)) { visto[c[2]] = 1; ordem[++ne] = c[2] }
    passo[c[2], ++conta[c[2]]] = c[3]
  }
  END {
    shell = mediana(tt, nt); floor = mediana(tp, np)
    printf "\ninicio_tavex_ms mediana=%d\ninicio_piso_ms mediana=%d\n", shell, floor
    printf "razao=%.2f meta<=1.50 %s\n", shell / floor, (shell / floor <= 1.5 ? "(atingida)" : "(NAO atingida)")
    soma = 0
    print "\netapas do tavex (mediana, ms):"
    for (e = 1; e <= ne; e++) {
      k = 0; delete v
      for (r = 1; r <= conta[ordem[e]]; r++) v[++k] = passo[ordem[e], r]
      m = mediana(v, k); soma += m
      printf "  %-40s %6d\n", ordem[e], m
    }
    printf "  (do lançamento à biblioteca, o resto: %d ms)\n", shell - soma
    printf "\npico_memoria_tavex_kb mediana=%d meta<=81920 (usuário conectado, primeiro sistema aberto)\n", mediana(mt, nt)
    printf "pico_memoria_piso_kb mediana=%d\n", mediana(mp, np)
  }' "$resultados"
