#!/usr/bin/env bash
# End-to-end: the desktop session ends a signed-in shell with a signal (SIGTERM on
# logout, SIGHUP when the terminal goes, SIGINT), with or without a modal dialog open.
# The shell must end in order within 5 seconds: exit code 0, an informational event-log
# line, its close channel removed, no database error on the way out.
#   sinais.sh <build> <fontes> <caso>     caso: sinal_<TERM|HUP|INT>[_dialogo]
set -uo pipefail
build=$1; fontes=$2; caso=$3
dir="$build/e2e/$caso"
rm -rf "$dir"; mkdir -p "$dir"
pid=""
falha() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  echo "FALHOU [$caso]: $*"; echo "--- transcrição:"; cat "$dir/dialogos.txt" 2>/dev/null
  echo "--- eventos:"; cat "$dir/eventos.log" 2>/dev/null; echo "--- saída:"; tail -20 "$dir/saida.txt" 2>/dev/null; exit 1
}
sinal=${caso#sinal_}; sinal=${sinal%_dialogo}
"$fontes/scripts/cria-instalacao.sh" "$build" "$dir" || falha "instalação não criada"

cat > "$dir/roteiro.aut" <<'AUT'
form TfrSenhaUsuario preenche edUsuario=demo
form TfrSenhaUsuario preenche edSenha=demo
form TfrSenhaUsuario clica btOK
estado
AUT
if [[ $caso == *_dialogo ]]; then
  # The leaving question stays open: nobody answers it.
  printf 'dialogo Deseja sair do sistema => -\nencerra 300\n' >> "$dir/roteiro.aut"
  marca='Deseja sair do sistema?'
else
  marca=$'^estado\t'
fi

export TAVEX_AUTOMACAO="$dir/roteiro.aut" TAVEX_TRANSCRICAO="$dir/dialogos.txt" TAVEX_CAPTURAS="$dir/capturas"
export TAVEX_EVENTLOG="$dir/eventos.log" TAVEX_PASTA_TRAVAS="$dir/travas" QT_QPA_PLATFORM=offscreen
unset FIREBIRD_LOCK
# Never left running: a shell that ignores the signal is killed after 90 s all the same.
timeout -k 5 90 "$dir/modulos/tavex" > "$dir/saida.txt" 2>&1 &
vigia=$!
for _ in $(seq 600); do
  pid=$(pgrep -P "$vigia" -x tavex)
  [ -n "$pid" ] && grep -q -- "$marca" "$dir/dialogos.txt" 2>/dev/null && break
  kill -0 "$vigia" 2>/dev/null || falha "o sistema terminou antes do sinal"
  sleep 0.1
done
grep -q -- "$marca" "$dir/dialogos.txt" 2>/dev/null || falha "o sistema não chegou ao ponto do sinal"
sleep 0.5 # the dialog is in its own event loop by now
canal=$(compgen -G "$dir/travas/*_QTXAPPCLOSE.$pid")
kill -s "$sinal" "$pid"
timeout -k 1 5 tail --pid="$pid" -f /dev/null || falha "o sistema não terminou em 5 s após SIG$sinal"
wait "$vigia"; codigo=$?
pid=""
[ "$codigo" = 0 ] || falha "código de saída $codigo, esperado 0"
eventos=$(cat "$dir/eventos.log" 2>/dev/null)
grep -qF -- $'Tavex.exe\tINFORMACAO\tTAVEX.EXE foi encerrado\\r\\rExitCode 0\\rEncerramento pedido por SIG'"$sinal" <<<"$eventos" \
  || falha "linha do log de eventos ausente"
[ "$(wc -l <<<"$eventos")" = 1 ] || falha "outras entradas no log de eventos"
grep -qi 'invalid database handle\|database handle' "$dir/saida.txt" "$dir/modulos/Temp/Logs/tavex.log" 2>/dev/null \
  && falha "erro de banco na saída"
[ -n "$canal" ] || falha "o canal de fechamento desta cópia não existia"
compgen -G "$dir/travas/*_QTXAPPCLOSE.*" >/dev/null && falha "o canal de fechamento ficou para trás"
if [[ $caso == *_dialogo ]]; then
  grep -q $'Deseja sair do sistema?\t&Sim|&Não\t(mostrado)$' "$dir/dialogos.txt" || falha "a pergunta não estava aberta"
  grep -q $'Deseja sair do sistema?\t&Sim|&Não\t&Sim$' "$dir/dialogos.txt" && falha "a pergunta foi respondida"
fi
echo "ok [$caso]"
