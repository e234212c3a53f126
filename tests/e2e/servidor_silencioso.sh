#!/usr/bin/env bash
# End-to-end: a shell signed in on a Firebird server that goes silent (a pulled cable: every
# packet dropped, nothing refused). The server runs in a network namespace of the test's
# own, reached over a veth pair with addresses of the test's own; nftables inside that
# namespace drops every packet once the user is in. The window must keep handling its
# events while a question to the server waits (the news fetch, asked from the news button):
# an automation step and a screenshot still happen after the drop. The connection watchdog,
# armed by that long wait, must end the shell with exit code 12 and its event-log line
# within its limit (the wait that arms it, the first check 20 s later, the answer's 15 s).
#   servidor_silencioso.sh <build> <fontes> <caso>
set -uo pipefail
build=$1; fontes=$2; caso=$3
dir="$build/e2e/$caso"
pid=""; vigia=""
limpa() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  [ -n "$vigia" ] && kill -9 "$vigia" 2>/dev/null
  [ -n "${FB_PID:-}" ] && kill -9 "$FB_PID" 2>/dev/null
  rs_limpa 2>/dev/null
}
falha() {
  echo "FALHOU [$caso]: $*"; echo "--- transcrição:"; cat "$dir/dialogos.txt" 2>/dev/null
  echo "--- eventos:"; cat "$dir/eventos.log" 2>/dev/null; echo "--- log:"; tail -30 "$dir/modulos/Temp/Logs/tavex.log" 2>/dev/null
  echo "--- saída:"; tail -20 "$dir/saida.txt" 2>/dev/null; echo "--- servidor:"; tail -20 "$dir/servidor.txt" 2>/dev/null
  exit 1
}
pulo() { echo "PULADO [$caso]: $*"; exit 0; }

[ "$(id -u)" = 0 ] || pulo "a rede e o servidor Firebird do teste precisam de root"
command -v nft >/dev/null || pulo "nft ausente (pacote nftables)"
. "$fontes/scripts/firebird-privado.sh"
. "$fontes/scripts/rede-silenciosa.sh"
trap limpa EXIT

rm -rf "$dir"; mkdir -p "$dir"
"$fontes/scripts/cria-instalacao.sh" "$build" "$dir" || falha "instalação não criada"
rm -f "$dir/modulos/TEMP/atunews.qtx" "$dir/modulos/TEMP/atucursos.qtx" # the news button asks the server
rs_prepara || falha "rede do teste não preparada"
fb_prepara "$dir" || falha "servidor Firebird não preparado"
fb_instala_banco "$dir/servidor/TAVEX.FDB" || falha "banco não instalado no servidor"
# The server listens on its address inside the namespace only.
sed -i "s/^RemoteBindAddress = .*/RemoteBindAddress = $RS_SERVIDOR/" "$FB_RAIZ/firebird.conf"
FIREBIRD="$FB_RAIZ" FIREBIRD_LOCK="$FB_TRAVAS" rs_executa setpriv --reuid=firebird --regid=firebird --init-groups \
  /usr/sbin/firebird >> "$FB_LOG" 2>&1 &
FB_PID=$!
for _ in $(seq 100); do
  (exec 3<>"/dev/tcp/$RS_SERVIDOR/$FB_PORTA") 2>/dev/null && break
  kill -0 "$FB_PID" 2>/dev/null || falha "o servidor Firebird não subiu"
  sleep 0.1
done
(exec 3<>"/dev/tcp/$RS_SERVIDOR/$FB_PORTA") 2>/dev/null || falha "o servidor não escuta em $RS_SERVIDOR:$FB_PORTA"

printf 'HOST=%s/%s\nDATABASE=%s\nUSER=SYSDBA\n' "$RS_SERVIDOR" "$FB_PORTA" "$FB_DADOS/TAVEX.FDB" > "$dir/modulos/ServerConfiguration.con"
# After sign-in the script waits until the first rounds of the pending-work poll have asked
# the server (their next database round comes minutes later), then for the drop. After the
# drop: the news button (its question waits on the silent server, off the window's thread),
# then a screenshot and a transcript line that only a window handling its events takes.
cat > "$dir/roteiro.aut" <<AUT
form TfrSenhaUsuario preenche edUsuario=demo
form TfrSenhaUsuario preenche edSenha=demo
form TfrSenhaUsuario clica btOK
espera 9000
estado
aguarda $dir/silencio
botao barra_noticiasqtx
espera 1000
captura silencio
estado
AUT

fb_roda_shell "$dir" 200 "$FB_SENHA"; entrou=$?
vigia=$FB_VIGIA; pid=$FB_SHELL
[ $entrou = 0 ] || falha "o sistema terminou antes do silêncio do servidor"

rs_silencia || falha "as regras de descarte não foram postas"
(exec 3<>"/dev/tcp/$RS_SERVIDOR/$FB_PORTA") 2>/dev/null & sonda=$!
sleep 2; kill -0 "$sonda" 2>/dev/null || falha "o servidor ainda responde depois do descarte"
kill -9 "$sonda" 2>/dev/null; wait "$sonda" 2>/dev/null
touch "$dir/silencio"
inicio=$SECONDS

# The window answers while the news wait on the silent server.
for _ in $(seq 150); do
  [ "$(grep -c $'^estado\t' "$dir/dialogos.txt")" -ge 2 ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ "$(grep -c $'^estado\t' "$dir/dialogos.txt")" -ge 2 ] || falha "a janela parou de atender depois do silêncio do servidor"
[ -s "$dir/capturas/silencio.png" ] || falha "sem a captura tirada depois do silêncio do servidor"

# Limit: the 5-s wait that arms the watchdog (looked at once a second), the first check
# 20 s later, its 15-s deadline, and room for a loaded machine.
timeout -k 1 60 tail --pid="$pid" -f /dev/null || falha "o sistema não terminou em 60 s após o silêncio do servidor"
wait "$vigia"; codigo=$?
decorrido=$((SECONDS - inicio))
pid=""; vigia=""
[ "$codigo" = 12 ] || falha "código de saída $codigo, esperado 12"
grep -qF -- $'Tavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode 12\\r' "$dir/eventos.log" 2>/dev/null \
  || falha "linha ExitCode 12 ausente do log de eventos"
[ "$(grep -c 'ExitCode' "$dir/eventos.log")" = 1 ] || falha "mais de um encerramento no log de eventos"
grep -q 'vigia da conexão armado' "$dir/modulos/Temp/Logs/tavex.log" 2>/dev/null \
  || falha "o vigia não foi armado pela espera longa"
grep -q "$FB_SENHA" "$dir/eventos.log" "$dir/saida.txt" "$dir/dialogos.txt" 2>/dev/null && falha "a senha do servidor apareceu"
echo "ok [$caso] (encerrado $decorrido s após o silêncio)"
