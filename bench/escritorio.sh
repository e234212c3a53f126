#!/usr/bin/env bash
# An office under load: N workstation shells, each with its own installation, desk user
# and sign-in (carga01, carga02, ...), on one private Firebird server, offscreen. For the
# given minutes each shell changes system, opens screens through the screen search (typing
# in it) and sits idle with the pending-work poll running. Prints the server's CPU share,
# the poll's and the search keystroke's times as the shells measured them (TAVEX_MEDICOES),
# the errors, the lost writes (each use of the search's opening adds one to a usage counter in
# the database; the shells note each use they count) and the memory per shell, beside the goals.
#   bench/escritorio.sh [N=20] [minutos=10] [pasta-build=build]
# Needs root (the server runs as the firebird user) and a built tree (scripts/compila.sh).
# Everything lives in <pasta-build>/bench-escritorio; shells and server are stopped at the
# end, also when the run is interrupted.
set -uo pipefail
cd "$(dirname "$0")/.."
n=${1:-20}; minutos=${2:-10}; build=${3:-build}
[[ $n =~ ^[1-9][0-9]*$ && $minutos =~ ^[1-9][0-9]*$ ]] || { echo "uso: $0 [N] [minutos] [pasta-build]" >&2; exit 2; }
[ "$(id -u)" = 0 ] || { echo "o servidor Firebird do teste de carga precisa de root" >&2; exit 2; }
[ -x "$build/modulos/tavex" ] || { echo "compile antes: scripts/compila.sh" >&2; exit 2; }
. scripts/firebird-privado.sh

dir="$PWD/$build/bench-escritorio"
intervalo=2           # seconds between two shell starts
folga=15              # seconds from the last start to the common start of the work
janela=$((minutos * 60))
alvo_ms=$(( (janela + 30) * 1000 )) # each script's work outlasts the measured window
pids=()
limpa() {
  local p t
  # timeout leads a process group of its own with its shell in it.
  for p in "${pids[@]}"; do
    t=$(pgrep -P "$p" -x timeout)
    [ -n "$t" ] && kill -KILL -- "-$t" 2>/dev/null
    kill -KILL "$p" 2>/dev/null
  done
  fb_para KILL 2>/dev/null
  # The installations are large: keep only what the run wrote.
  for e in "$dir"/est*; do
    [ -d "$e/modulos" ] || continue
    cp "$e/modulos/Temp/Logs/tavex.log" "$e/tavex.log" 2>/dev/null
    rm -rf "$e/modulos"
  done
  rm -rf "$dir/base" "$dir/fbdados" "$dir/fb"
}
trap limpa EXIT
trap 'exit 130' INT TERM HUP
falha() { echo "falhou: $*" >&2; exit 1; }

rm -rf "$dir"; mkdir -p "$dir"
echo "preparando o servidor e $n estações em $dir"
scripts/cria-instalacao.sh "$build" "$dir/base" >/dev/null || falha "instalação base não criada"
fb_prepara "$dir" || falha "servidor não preparado"
fb_instala_banco "$dir/base/servidor/TAVEX.FDB" || falha "banco não instalado no servidor"
fb_inicia || falha "servidor não iniciado"
banco="127.0.0.1/$FB_PORTA:$FB_DADOS/TAVEX.FDB"
sql() { ISC_USER=SYSDBA ISC_PASSWORD="$FB_SENHA" isql-fb -q "$banco"; }

# One office user per shell: the demo user's group and password ("demo").
{
  for i in $(seq "$n"); do
    printf "INSERT INTO TUSUARIO (BDCODUSU, BDNOMUSU, BDNOMCOMPLUSU, BDSENUSU, BDCODSIS, BDCONTDESATIVOUSU, BDDESCUSU)
  SELECT %d, 'carga%02d', 'Estação de carga %02d', BDSENUSU, BDCODSIS, 'FALSE', BDDESCUSU FROM TUSUARIO WHERE BDCODUSU = 1;
INSERT INTO TGRUPOUSUARIO_USUARIO (BDCODGRUPO, BDCODUSU) VALUES (1, %d);\n" $((1000 + i)) "$i" "$i" $((1000 + i))
  done
  echo "COMMIT;"
} | sql > "$dir/usuarios.txt" 2>&1 || { cat "$dir/usuarios.txt" >&2; falha "usuários não criados"; }
contador() {
  echo "SELECT 'contador=' || COALESCE(SUM(BDQUANTIDADE), 0) FROM TRECURSOS_UTILIZADOS WHERE BDRECURSO = 11;" \
    | sql 2>&1 | sed -n 's/^contador=//p' | tr -d ' '
}
contador0=$(contador)
[ -n "$contador0" ] || falha "contador de uso da pesquisa ilegível"

# A day's work of one desk, generated: change of system, the screen search typed into and
# a screen opened from it, idle time. Every shell starts the work at about the same moment.
sistemas=(tavex_contabil tavex_folha tavex_fiscal tavex_tarefas tavex_financeiro tavex_patrimonio)
buscas=("Plano de contas" "Empresas" "Apuração do ICMS" "Tarefas" "Clientes do escritório" "Cadastro de funcionários")
roteiro() { # <estação> <espera inicial em ms>; prints the script
  local i=$1 ms=$2 k=0 s b
  printf 'form TfrSenhaUsuario preenche edUsuario=carga%02d\n' "$i"
  printf 'form TfrSenhaUsuario preenche edSenha=demo\nform TfrSenhaUsuario clica btOK\n'
  printf 'dialogo Deseja sair do sistema => Sim\n'
  printf 'espera %d\n' "$ms"
  ms=0
  while [ "$ms" -lt "$alvo_ms" ]; do
    s=${sistemas[$(( (i + k) % ${#sistemas[@]} ))]}
    b=${buscas[$(( (i + 2 * k) % ${#buscas[@]} ))]}
    printf 'sistema %s\nespera 1500\n' "$s"
    printf 'tecla Ctrl+Shift\nespera 500\ndigita %s\nespera 300\n' "$b"
    printf 'tecla Return\ntecla Return\nespera 1500\n'
    printf 'espera %d\n' $(( 8000 + (i * 997 + k * 1531) % 7000 )) # idle: the 2-s poll runs
    ms=$(( ms + 1500 + 200 + 500 + 200 + 300 + 200 + 200 + 1500 + 8000 + (i * 997 + k * 1531) % 7000 ))
    k=$((k + 1))
  done
  printf 'encerra 0\n'
}

for i in $(seq "$n"); do
  e=$(printf '%s/est%02d' "$dir" "$i")
  mkdir -p "$e/home" "$e/travas"
  chmod 0700 "$e/travas"
  cp -a "$dir/base/modulos" "$e/modulos"
  printf 'HOST=127.0.0.1/%s\nDATABASE=%s\nUSER=SYSDBA\n' "$FB_PORTA" "$FB_DADOS/TAVEX.FDB" > "$e/modulos/ServerConfiguration.con"
  roteiro "$i" $(( ((n - i) * intervalo + folga) * 1000 )) > "$e/roteiro.aut"
done

limite=$(( n * intervalo + folga + janela * 3 + 300 ))
echo "iniciando $n shells, um a cada $intervalo s"
for i in $(seq "$n"); do
  e=$(printf '%s/est%02d' "$dir" "$i")
  (
    export HOME="$e/home" TAVEX_AUTOMACAO="$e/roteiro.aut" TAVEX_TRANSCRICAO="$e/dialogos.txt"
    export TAVEX_EVENTLOG="$e/eventos.log" TAVEX_PASTA_TRAVAS="$e/travas" QT_QPA_PLATFORM=offscreen
    export TAVEX_MEDICAO="$e/entrada.txt" TAVEX_MEDICOES="$e/medicoes.txt" ISC_PASSWORD="$FB_SENHA"
    unset FIREBIRD FIREBIRD_LOCK ISC_USER
    timeout -k 5 "$limite" "$e/modulos/tavex" > "$e/saida.txt" 2>&1
    echo $? > "$e/codigo"
  ) &
  pids+=($!)
  sleep "$intervalo"
done

# The window: from the common start of the work, for the given minutes.
for _ in $(seq 600); do
  prontos=$(ls "$dir"/est*/entrada.txt 2>/dev/null | wc -l)
  [ "$prontos" -ge "$n" ] && break
  [ "$(ls "$dir"/est*/codigo 2>/dev/null | wc -l)" -gt 0 ] && break
  sleep 0.5
done
[ "$prontos" -ge "$n" ] || echo "atenção: só $prontos de $n shells entraram"
sleep "$folga"
hz=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$FB_PID/stat"; }
c0=$(cpu); t0=$(date +%s%N)
echo "janela de medição: $minutos min com $prontos shells"
sleep "$janela"
c1=$(cpu); t1=$(date +%s%N)
# Memory of each shell still running at the end of the window.
for e in "$dir"/est*; do
  p=$(pgrep -f -x "$e/modulos/tavex" | head -1)
  [ -n "$p" ] && awk '/^VmRSS/ { r = $2 } /^VmHWM/ { h = $2 } END { print r, h }' "/proc/$p/status" >> "$dir/memoria.txt"
done
echo "fim da janela; aguardando os shells terminarem o roteiro"
for p in "${pids[@]}"; do wait "$p"; done
pids=()

# --- figures
goal() { printf '  %-34s %-28s meta: %s\n' "$1" "$2" "$3"; }
pct() { # <tipo>: p50 p95 max count of that kind's samples of every shell
  cat "$dir"/est*/medicoes.txt 2>/dev/null | awk -v t="$1" '$1 == t { print $2 }' | sort -g | awk '
    { v[NR] = $1 } END {
      if (NR == 0) { print "sem amostras"; exit }
      i50 = int(0.50 * NR + 0.999); i95 = int(0.95 * NR + 0.999)
      printf "p50 %.1f  p95 %.1f  max %.1f ms (%d amostras)\n", v[i50], v[i95], v[NR], NR }'
}
erros=0; detalhes=""
for e in "$dir"/est*; do
  nome=${e##*/}
  c=$(cat "$e/codigo" 2>/dev/null || echo "?")
  [ "$c" = 0 ] || { erros=$((erros + 1)); detalhes+="  $nome: código de saída $c"$'\n'; }
  if [ -s "$e/eventos.log" ]; then
    k=$(wc -l < "$e/eventos.log"); erros=$((erros + k)); detalhes+="  $nome: $k linha(s) no log de eventos"$'\n'
  fi
  k=$(grep -c $'^\(erro\|atencao\)\t' "$e/dialogos.txt" 2>/dev/null); k=${k:-0}
  [ "$k" -gt 0 ] && { erros=$((erros + k)); detalhes+="  $nome: $k mensagem(ns) de erro ou atenção"$'\n'; }
  k=$(grep -ciE 'erro|falh|perdid|não contado|não foi possível' "$e/modulos/Temp/Logs/tavex.log" 2>/dev/null); k=${k:-0}
  [ "$k" -gt 0 ] && { erros=$((erros + k)); detalhes+="  $nome: $k linha(s) de erro no log do shell"$'\n'; }
done
# Uses the shells themselves reported as not counted (the database refused the write).
recusadas=$(cat "$dir"/est*/modulos/Temp/Logs/tavex.log 2>/dev/null | grep -c 'não contado')
# Every use the shells counted (one sample each, written before the database write).
esperado=$(cat "$dir"/est*/medicoes.txt 2>/dev/null | awk '$1 == "uso" { s++ } END { print s + 0 }')
contador1=$(contador)
achado=$(( ${contador1:-0} - contador0 ))
perdidas=$(( esperado - achado )); [ "$perdidas" -lt 0 ] && perdidas=0
sobra=""; [ "$achado" -gt "$esperado" ] && sobra=", $((achado - esperado)) a mais"
cpu_pct=$(awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$hz" \
  'BEGIN { printf "%.1f", 100 * (c1 - c0) / hz / ((t1 - t0) / 1e9) }')
mem=$(awk '{ r += $1; h += $2; if ($2 > m) m = $2; k++ } END {
  if (k) printf "VmRSS média %.0f MB, VmHWM média %.0f MB (máx %.0f MB), %d shells", r / k / 1024, h / k / 1024, m / 1024, k
  else print "sem shells vivos no fim da janela" }' "$dir/memoria.txt" 2>/dev/null)

{
  echo
  echo "Escritório sob carga: $n shells, $minutos min"
  echo "  máquina: $(nproc) núcleos, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1), $(awk '/MemTotal/ { printf "%.0f GB", $2 / 1048576 }' /proc/meminfo) de RAM"
  goal "CPU do servidor (de um núcleo)" "$cpu_pct %" "≤ 10 % com N = 20"
  goal "consulta de pendências (poll)" "$(pct poll)" "p95 ≤ 100 ms"
  goal "tecla na pesquisa de telas" "$(pct tecla)" "p95 ≤ 16 ms"
  goal "erros" "$erros" "nenhum"
  goal "gravações perdidas" "$perdidas de $esperado (contadas $achado$sobra; $recusadas recusadas pelo banco)" "nenhuma"
  echo "  memória por shell: $mem"
  [ -n "$detalhes" ] && printf 'erros por estação:\n%s' "$detalhes"
} | tee "$dir/resultado.txt"
