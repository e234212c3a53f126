#!/usr/bin/env bash
# End-to-end: an office. One Firebird server of the test's own, three workstation
# installations (each its own folder, HOME and lock folder) pointed at it, three shells
# signed in as different users.
#   escritorio.sh <build> <fontes> <caso>
# escritorio: desk 1 (demo) adds a favourite, hides a FAQ and chooses a company; pending work
#   inserted by another connection lights every shell's notification pop-up at once (the
#   database events); the server stops: every shell ends with exit 12 within 40 s; the server
#   starts again, the shells sign in again (demo now on desk 2) and nothing written is lost.
# escritorio_oscilacao: the server stops for 5 s while the shells are idle: each shell ends
#   with exit 12 or, after the watchdog's 40 s, still answers its script and ends in order on
#   SIGTERM; none hangs.
# escritorio_escrita_morta: a writer holding an open transaction is killed with SIGKILL: the
#   server rolls its row back, the same key can be written at once, the shells go on.
set -uo pipefail
build=$1; fontes=$2; caso=$3
dir="$build/e2e/$caso"
escritor="$build/tests/tavex-escrita-pendente"
declare -A vigia=() codigo=()
pid_escritor=""; rodada=1

encerra_tudo() {
  local i p
  [ -n "$pid_escritor" ] && kill -9 "$pid_escritor" 2>/dev/null
  for i in "${!vigia[@]}"; do
    p=$(pgrep -P "${vigia[$i]}" -x tavex)
    [ -n "$p" ] && kill -9 "$p" 2>/dev/null
    kill -9 "${vigia[$i]}" 2>/dev/null
  done
  [ -n "${FB_PID:-}" ] && fb_para KILL
}
trap encerra_tudo EXIT
falha() {
  local i
  echo "FALHOU [$caso]: $*"
  for i in 1 2 3; do
    [ -d "$dir/mesa$i" ] || continue
    echo "=== mesa $i"
    for r in "$dir/mesa$i"/r*; do
      [ -d "$r" ] || continue
      echo "--- $(basename "$r") transcrição:"; cat "$r/dialogos.txt" 2>/dev/null | grep -v $'^pendencias\t' | tail -30
      echo "--- $(basename "$r") última pendência:"; grep $'^pendencias\t' "$r/dialogos.txt" 2>/dev/null | tail -2
      echo "--- $(basename "$r") eventos:"; cat "$r/eventos.log" 2>/dev/null
      echo "--- $(basename "$r") saída:"; tail -10 "$r/saida.txt" 2>/dev/null
    done
    echo "--- log:"; tail -15 "$dir/mesa$i/modulos/Temp/Logs/tavex.log" 2>/dev/null
  done
  echo "--- servidor:"; tail -20 "$dir/servidor.txt" 2>/dev/null
  exit 1
}
pulo() { echo "PULADO [$caso]: $*"; exit 0; }

[ "$(id -u)" = 0 ] || pulo "o servidor Firebird do teste precisa de root (roda como o usuário firebird)"
. "$fontes/scripts/firebird-privado.sh"
unset FIREBIRD FIREBIRD_LOCK

# SQL over the server, as one more connection of the office.
sql() { ISC_PASSWORD="$FB_SENHA" isql-fb -q -user SYSDBA "127.0.0.1/$FB_PORTA:$FB_DADOS/TAVEX.FDB"; }
valor() { printf "set heading off;\n%s;\n" "$1" | sql | tr -d '\n' | sed 's/^ *//; s/ *$//'; }

# --- the office: the server with the office database, three workstations
rm -rf "$dir"; mkdir -p "$dir"
"$fontes/scripts/cria-instalacao.sh" "$build" "$dir/base" >/dev/null || falha "banco de demonstração não criado"
fb_prepara "$dir" || falha "servidor Firebird não preparado"
fb_instala_banco "$dir/base/servidor/TAVEX.FDB" || falha "banco não instalado no servidor"
rm -rf "$dir/base"
fb_inicia || falha "servidor Firebird não iniciado"
# A third user (the clerk's group and password) and no expired certificates yet.
printf "%s;\n%s;\n%s;\ncommit;\n" \
  "INSERT INTO TUSUARIO (BDCODUSU, BDNOMUSU, BDNOMCOMPLUSU, BDSENUSU, BDCODSIS, BDCONTDESATIVOUSU, BDDESCUSU) \
SELECT 3, 'ana', 'Ana do departamento pessoal', BDSENUSU, BDCODSIS, 'FALSE', BDDESCUSU FROM TUSUARIO WHERE BDCODUSU = 2" \
  "INSERT INTO TGRUPOUSUARIO_USUARIO (BDCODGRUPO, BDCODUSU) VALUES (2, 3)" \
  "DELETE FROM TPENDENCIAS_TAREFAS WHERE BDTIPO = 'CertificadosVencidos'" | sql >"$dir/preparo.txt" 2>&1 \
  || { cat "$dir/preparo.txt"; falha "SQL de preparo falhou"; }
for i in 1 2 3; do
  m="$dir/mesa$i"
  "$fontes/scripts/cria-instalacao.sh" "$build" "$m" --sem-banco >/dev/null || falha "estação $i não criada"
  printf 'HOST=127.0.0.1/%s\nDATABASE=%s\nUSER=SYSDBA\n' "$FB_PORTA" "$FB_DADOS/TAVEX.FDB" > "$m/modulos/ServerConfiguration.con"
  mkdir -p "$m/home"; mkdir -m 700 -p "$m/travas"
done

# --- the shells
r() { echo "$dir/mesa$1/r$rodada"; }
transcricao() { echo "$(r "$1")/dialogos.txt"; }
entrada() { # <user> <password>: the sign-in lines of a script
  printf 'form TfrSenhaUsuario preenche edUsuario=%s\nform TfrSenhaUsuario preenche edSenha=%s\n' "$1" "$2"
  printf 'form TfrSenhaUsuario clica btOK\ndialogo Prezado Cliente => OK\n'
  printf 'dialogo perdeu conexão com o servidor => -\nestado\n'
}
batimentos() { # the notification button's state once a second, for a while
  local n
  for n in $(seq "${1:-240}"); do printf 'pendencias\nespera 1000\n'; done
}
inicia() { # <desk> <script>: starts the desk's shell for this round and waits for its sign-in
  local i=$1 m="$dir/mesa$1" d; d=$(r "$1")
  mkdir -p "$d"
  printf '%s\n' "$2" > "$d/roteiro.aut"
  (
    export TAVEX_AUTOMACAO="$d/roteiro.aut" TAVEX_TRANSCRICAO="$d/dialogos.txt" TAVEX_CAPTURAS="$d/capturas"
    export TAVEX_EVENTLOG="$d/eventos.log" TAVEX_PASTA_TRAVAS="$m/travas" QT_QPA_PLATFORM=offscreen
    export HOME="$m/home" ISC_PASSWORD="$FB_SENHA"
    exec timeout -k 5 330 "$m/modulos/tavex"
  ) > "$d/saida.txt" 2>&1 &
  vigia[$i]=$!
  espera_linha "$i" $'^estado\t' 120 || falha "a estação $i não entrou"
}
espera_linha() { # <desk> <pattern> <seconds> [first line]: a transcript line from that line on
  local i=$1 padrao=$2 limite=$(( $3 * 5 )) desde=${4:-1} _
  for _ in $(seq "$limite"); do
    tail -n "+$desde" "$(transcricao "$i")" 2>/dev/null | grep -q -- "$padrao" && return 0
    kill -0 "${vigia[$i]}" 2>/dev/null || { tail -n "+$desde" "$(transcricao "$i")" 2>/dev/null | grep -q -- "$padrao"; return; }
    sleep 0.2
  done
  return 1
}
linhas() { wc -l < "$(transcricao "$1")" 2>/dev/null || echo 0; }
pid_de() { pgrep -P "${vigia[$1]}" -x tavex; }
fim() { # <desk> <seconds>: waits for the shell's end, its code in codigo[desk]
  local i=$1 p; p=$(pid_de "$i")
  [ -z "$p" ] || timeout -k 1 "$2" tail --pid="$p" -f /dev/null || return 1
  wait "${vigia[$i]}"; codigo[$i]=$?
  unset "vigia[$i]"
}
primeira_verificacao() { # every desk's pending work was read once (the hourly check's first run)
  local i
  for i in "$@"; do
    espera_linha "$i" $'^pendencias\t.*barra_EmailFinanceiroVencendo' 60 || falha "a estação $i não leu as pendências"
  done
}
termina() { # <desks...>: SIGTERM, an orderly end with exit 0 within 10 s
  local i
  for i in "$@"; do kill -TERM "$(pid_de "$i")" 2>/dev/null; done
  for i in "$@"; do
    fim "$i" 10 || falha "a estação $i não terminou em 10 s após SIGTERM"
    [ "${codigo[$i]}" = 0 ] || falha "estação $i: código de saída ${codigo[$i]} após SIGTERM, esperado 0"
  done
}
# Pending work committed by another connection reaches every listed shell within 15 s.
pendencia_chega() { # <kind> <desks...>
  local tipo=$1 i; shift
  declare -A antes=()
  for i in "$@"; do antes[$i]=$(( $(linhas "$i") + 1 )); done
  for i in "$@"; do
    grep $'^pendencias\t' "$(transcricao "$i")" | tail -1 | grep -q "barra_$tipo" && falha "estação $i já mostrava $tipo"
  done
  printf "%s;\ncommit;\n" "INSERT INTO TPENDENCIAS_TAREFAS (BDTIPO, BDQUANTIDADE) VALUES ('$tipo', 9)" | sql \
    || falha "a pendência não foi gravada"
  for i in "$@"; do
    espera_linha "$i" $'^pendencias\t.*barra_'"$tipo" 15 "${antes[$i]}" \
      || falha "a pendência nova não acendeu a notificação da estação $i"
  done
}

observa="$(batimentos)"

case $caso in
escritorio)
  # Round 1: demo on desk 1 writes; the clerks on desks 2 and 3 watch.
  inicia 1 "$(entrada demo demo)
espera 1500
texto lbFAQ1
clica lbFAQ1
espera 300
escolhe miOcultar
espera 500
texto lbFAQ1
aciona frCadEmpresa_TEMPRESAS__CAD
espera 1000
menutela
espera 300
escolhe miFavoritoTela
espera 300
texto barra_empresas
botao barra_empresas
form TfrConsultaEmpresaPadrao espera 300
form TfrConsultaEmpresaPadrao preenche edPesquisa=Aurora
form TfrConsultaEmpresaPadrao espera 300
form TfrConsultaEmpresaPadrao clica btOK
texto barra_empresas
$observa"
  inicia 2 "$(entrada restrito restrito123)
texto barra_empresas
$observa"
  inicia 3 "$(entrada ana restrito123)
texto barra_empresas
$observa"
  espera_linha 1 $'^texto\tbarra_empresas\t3 - ' 90 || falha "a empresa não foi escolhida na estação 1"
  faq=$(grep -m1 $'^texto\tlbFAQ1\t' "$(transcricao 1)" | cut -f3)
  [ -n "$faq" ] && [ "$faq" != "(oculto)" ] || falha "a estação 1 não mostrou um FAQ para ocultar"
  depois=$(grep $'^texto\tlbFAQ1\t' "$(transcricao 1)" | sed -n 2p | cut -f3)
  [ "$depois" != "$faq" ] || falha "o FAQ \"$faq\" continuou na tela depois de ocultado"
  # The company is the session's own: the other desks' choice stays as it was.
  for i in 2 3; do
    grep -q $'^texto\tbarra_empresas\tNenhuma empresa selecionada' "$(transcricao "$i")" \
      || falha "a estação $i não mostrou o botão de empresa"
  done
  # What desk 1 wrote is in the database, for its user.
  favorito=$(valor "SELECT F.BDCAPTION FROM TUSUARIO_FAVORITOS F WHERE F.BDCODUSU = 1 \
AND F.BDCLASSETELA = 'frCadEmpresa_TEMPRESAS__CAD'")
  [ -n "$favorito" ] || falha "o favorito não foi gravado no servidor"
  ocultos=$(valor "SELECT COUNT(*) FROM TFAQ_WEB_OCULTADOS WHERE BDCODUSU = 1")
  [ "$ocultos" = 1 ] || falha "FAQs ocultados do usuário no servidor: '$ocultos', esperado 1"
  primeira_verificacao 1 2 3
  pendencia_chega CertificadosVencidos 1 2 3

  # The server stops: every shell ends with exit 12 within 40 s of the server's end.
  fb_para TERM
  for i in 1 2 3; do
    fim "$i" 40 || falha "a estação $i não terminou em 40 s após a queda do servidor"
    [ "${codigo[$i]}" = 12 ] || falha "estação $i: código de saída ${codigo[$i]}, esperado 12"
    grep -qF 'ExitCode 12\r' "$(r "$i")/eventos.log" 2>/dev/null || falha "estação $i: linha ExitCode 12 ausente"
  done

  # Round 2: the server is back; demo signs in on desk 2 and finds what was written on desk 1.
  fb_inicia || falha "o servidor Firebird não voltou"
  rodada=2
  inicia 2 "$(entrada demo demo)
espera 1500
texto lbFAQ1
texto lbFAQ2
texto lbFAQ3
texto lbFAQ4
botao barra_favorito
espera 800
texto FavListBox
texto barra_empresas
$observa"
  inicia 1 "$(entrada restrito restrito123)
$observa"
  inicia 3 "$(entrada ana restrito123)
$observa"
  espera_linha 2 $'^texto\tbarra_empresas\t' 60 || falha "a estação 2 não abriu os favoritos"
  grep $'^texto\tFavListBox\t' "$(transcricao 2)" | grep -qF "$favorito" \
    || falha "o favorito \"$favorito\" gravado na estação 1 não aparece na estação 2"
  grep $'^texto\tlbFAQ[1-4]\t' "$(transcricao 2)" | cut -f3 | grep -qxF "$faq" \
    && falha "o FAQ \"$faq\" ocultado na estação 1 aparece na estação 2"
  grep -q $'^texto\tlbFAQ1\t[^(]' "$(transcricao 2)" || falha "a estação 2 não mostrou os FAQs"
  primeira_verificacao 1 2 3
  for i in 1 2 3; do
    grep $'^pendencias\t' "$(transcricao "$i")" | tail -1 | grep -q barra_CertificadosVencidos \
      || falha "a pendência gravada antes da queda não aparece na estação $i"
  done
  termina 1 2 3
  ;;

escritorio_oscilacao)
  inicia 1 "$(entrada demo demo)
$observa"
  inicia 2 "$(entrada restrito restrito123)
$observa"
  inicia 3 "$(entrada ana restrito123)
$observa"
  primeira_verificacao 1 2 3
  sleep 2 # idle
  fb_para TERM
  sleep 5
  fb_inicia || falha "o servidor Firebird não voltou"
  # The watchdog's window: every shell has ended with exit 12 or still runs.
  sleep 45
  vivas=()
  for i in 1 2 3; do
    if [ -n "$(pid_de "$i")" ]; then vivas+=("$i"); continue; fi
    fim "$i" 5
    [ "${codigo[$i]}" = 12 ] || falha "estação $i: código de saída ${codigo[$i]}, esperado 12 ou continuar"
  done
  # A shell still running answers its script: new lines within 5 s, and an orderly end.
  for i in "${vivas[@]}"; do
    espera_linha "$i" $'^pendencias\t' 5 "$(( $(linhas "$i") + 1 ))" || falha "a estação $i parou de responder"
  done
  [ ${#vivas[@]} = 0 ] || termina "${vivas[@]}"
  # The server serves the office again.
  printf "%s;\ncommit;\n" "UPDATE TPENDENCIAS_TAREFAS SET BDQUANTIDADE = 4 WHERE BDTIPO = 'TarefasUsuario'" | sql \
    || falha "o servidor não aceitou uma gravação depois de voltar"
  echo "estações que continuaram: ${vivas[*]:-nenhuma}"
  ;;

escritorio_escrita_morta)
  inicia 1 "$(entrada demo demo)
$observa"
  inicia 2 "$(entrada restrito restrito123)
$observa"
  primeira_verificacao 1 2
  # Desk 3's writer opens the office database through the suite's connection and stops in
  # the middle of its transaction.
  (
    export HOME="$dir/mesa3/home" ISC_PASSWORD="$FB_SENHA"
    exec timeout -k 5 120 "$escritor" "$dir/mesa3/modulos" CertificadosVencidos
  ) > "$dir/escritor.txt" 2>&1 &
  pid_escritor=$!
  for _ in $(seq 150); do grep -q GRAVANDO "$dir/escritor.txt" && break; kill -0 "$pid_escritor" 2>/dev/null || break; sleep 0.2; done
  grep -q GRAVANDO "$dir/escritor.txt" || { cat "$dir/escritor.txt"; falha "o escritor não começou a gravar"; }
  p=$(pgrep -P "$pid_escritor")
  [ -n "$p" ] || falha "processo do escritor não encontrado"
  # While it is open, the row is nobody else's to see.
  [ "$(valor "SELECT COUNT(*) FROM TPENDENCIAS_TAREFAS WHERE BDTIPO = 'CertificadosVencidos'")" = 0 ] \
    || falha "a gravação em curso apareceu para outra conexão"
  kill -9 "$p"
  wait "$pid_escritor" 2>/dev/null
  pid_escritor=""
  [ "$(valor "SELECT COUNT(*) FROM TPENDENCIAS_TAREFAS WHERE BDTIPO = 'CertificadosVencidos'")" = 0 ] \
    || falha "a gravação interrompida ficou no banco"
  # The same key at once: a lock left behind would make this wait, and fail after 10 s.
  antes1=$(( $(linhas 1) + 1 )); antes2=$(( $(linhas 2) + 1 ))
  grep -q 'barra_CertificadosVencidos' "$(transcricao 1)" "$(transcricao 2)" \
    && falha "uma estação viu a gravação que não foi confirmada"
  printf "%s;\n%s;\ncommit;\n" "SET TRANSACTION WAIT LOCK TIMEOUT 10" \
    "INSERT INTO TPENDENCIAS_TAREFAS (BDTIPO, BDQUANTIDADE) VALUES ('CertificadosVencidos', 9)" \
    | sql > "$dir/mesma_chave.txt" 2>&1
  grep -qiE 'failed|error|conflict|deadlock|SQLSTATE' "$dir/mesma_chave.txt" && { cat "$dir/mesma_chave.txt"; falha "a mesma chave não pôde ser gravada"; }
  [ "$(valor "SELECT BDQUANTIDADE FROM TPENDENCIAS_TAREFAS WHERE BDTIPO = 'CertificadosVencidos'")" = 9 ] \
    || falha "a gravação da mesma chave não ficou no banco"
  # The shells go on: the committed row reaches them.
  espera_linha 1 $'^pendencias\t.*barra_CertificadosVencidos' 15 "$antes1" || falha "a estação 1 parou"
  espera_linha 2 $'^pendencias\t.*barra_CertificadosVencidos' 15 "$antes2" || falha "a estação 2 parou"
  termina 1 2
  ;;
*) falha "caso desconhecido" ;;
esac

for i in 1 2 3; do
  grep -rqF -- "$FB_SENHA" "$dir/mesa$i"/r* "$dir/mesa$i/home" "$dir/mesa$i/modulos/Temp" 2>/dev/null && falha "a senha do servidor apareceu nos arquivos da estação $i"
done
echo "ok [$caso]"
