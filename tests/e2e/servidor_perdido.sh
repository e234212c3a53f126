#!/usr/bin/env bash
# End-to-end: a shell signed in on a Firebird server whose server goes away. The shell
# must notice it while idle, show the lost-connection message, and while that message
# waits for the user the connection watchdog ends the process with exit code 12 (within
# 40 s of the server's end) and the event-log line.
# The test runs a Firebird server of its own: a private Firebird root (links to the
# packaged one, its own firebird.conf with a free port bound to 127.0.0.1, its own copy of
# the security database), its own lock folder and data folder.
#   servidor_perdido.sh <build> <fontes> <caso>     caso: servidor_perdido[_KILL] (the server
#   is stopped with SIGTERM, or killed)
set -uo pipefail
build=$1; fontes=$2; caso=$3
dir="$build/e2e/$caso"
sinal=TERM; [[ $caso == *_KILL ]] && sinal=KILL
pid=""; servidor=""
limpa() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  [ -n "$servidor" ] && kill -9 "$servidor" 2>/dev/null
}
trap limpa EXIT
falha() {
  echo "FALHOU [$caso]: $*"; echo "--- transcrição:"; cat "$dir/dialogos.txt" 2>/dev/null
  echo "--- eventos:"; cat "$dir/eventos.log" 2>/dev/null; echo "--- saída:"; tail -20 "$dir/saida.txt" 2>/dev/null
  echo "--- servidor:"; tail -20 "$dir/servidor.txt" 2>/dev/null; exit 1
}
pulo() { echo "PULADO [$caso]: $*"; exit 0; }

[ "$(id -u)" = 0 ] || pulo "o servidor Firebird do teste precisa de root (roda como o usuário firebird)"
. "$fontes/scripts/firebird-privado.sh"

rm -rf "$dir"; mkdir -p "$dir"
"$fontes/scripts/cria-instalacao.sh" "$build" "$dir" || falha "instalação não criada"
fb_prepara "$dir" || falha "servidor Firebird não preparado"
fb_instala_banco "$dir/servidor/TAVEX.FDB" || falha "banco não instalado no servidor"
fb_inicia || falha "servidor Firebird não iniciado"
servidor=$FB_PID; porta=$FB_PORTA; senha=$FB_SENHA; dados=$FB_DADOS

printf 'HOST=127.0.0.1/%s\nDATABASE=%s\nUSER=SYSDBA\n' "$porta" "$dados/TAVEX.FDB" > "$dir/modulos/ServerConfiguration.con"
cat > "$dir/roteiro.aut" <<'AUT'
form TfrSenhaUsuario preenche edUsuario=demo
form TfrSenhaUsuario preenche edSenha=demo
form TfrSenhaUsuario clica btOK
estado
dialogo perdeu conexão com o servidor => -
AUT

fb_roda_shell "$dir" 150 "$senha"; entrou=$?
vigia=$FB_VIGIA; pid=$FB_SHELL
[ $entrou = 0 ] || falha "o sistema terminou antes de o servidor cair"
sleep 1 # idle, signed in

kill -s "$sinal" "$servidor"
timeout 10 tail --pid="$servidor" -f /dev/null || kill -9 "$servidor" 2>/dev/null
servidor=""
timeout -k 1 40 tail --pid="$pid" -f /dev/null || falha "o sistema não terminou em 40 s após a queda do servidor"
wait "$vigia"; codigo=$?
pid=""
[ "$codigo" = 12 ] || falha "código de saída $codigo, esperado 12"
grep -qF -- $'Tavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode 12\\r' "$dir/eventos.log" 2>/dev/null \
  || falha "linha ExitCode 12 ausente do log de eventos"
grep -q $'perdeu conexão com o servidor de aplicação e será encerrado.\tOK\t(mostrado)$' "$dir/dialogos.txt" \
  || falha "a mensagem de conexão perdida não foi mostrada"
grep -q $'perdeu conexão com o servidor de aplicação e será encerrado.\tOK\tOK$' "$dir/dialogos.txt" \
  && falha "a mensagem foi respondida"
grep -q 'ExitCode 1\\r' "$dir/eventos.log" && falha "encerrou pela mensagem, não pelo vigia"
grep -q 'O servidor de banco de dados deixou de responder' "$dir/modulos/Temp/Logs/tavex.log" 2>/dev/null \
  || falha "a conexão não notou o fim do servidor"
grep -q "$senha" "$dir/eventos.log" "$dir/saida.txt" "$dir/dialogos.txt" 2>/dev/null && falha "a senha do servidor apareceu"
echo "ok [$caso]"
