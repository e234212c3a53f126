#!/usr/bin/env bash
# End-to-end: a plug-in screen reads address zero. The shell hands the fault to the crash
# reporter and ends with exit code 13: the event log has the ExitCode 13 line with the
# access violation's text, the text log the named stack of the faulting function, and
# (with the error dialog's report writer) the dialog's transcript and one report in mon/.
#   falha_plugin.sh <build> <fontes> <caso>
set -uo pipefail
. "$(dirname "$0")/caso.sh" "$@"
instala
cat > "$dir/roteiro.aut" <<'AUT'
form TfrSenhaUsuario preenche edUsuario=demo
form TfrSenhaUsuario preenche edSenha=demo
form TfrSenhaUsuario clica btOK
abre TfrFalhaDemo
form TfrFalhaDemo clica btFalha
form TfrMonitoraErros clica btEnviar
dialogo inconsistência|Monitoramento => OK
encerra 20000
AUT

ambiente
roda 90
[ "$codigo" = 13 ] || falha "código de saída $codigo, esperado 13"
grep -q $'^form\tTfrFalhaDemo\t' "$dir/dialogos.txt" || falha "a tela de demonstração não abriu"
eventos=$(cat "$dir/eventos.log" 2>/dev/null)
linha=$'Tavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode 13\\rAccess violation at address '
grep -qF -- "$linha" <<<"$eventos" || falha "linha ExitCode 13 ausente do log de eventos"
grep -qF -- "in module 'libModulosComum.so'. Read of address 0000000000000000" <<<"$eventos" \
  || falha "a mensagem não nomeia o módulo e o endereço lido"
[ "$(grep -c 'ExitCode' <<<"$eventos")" = 1 ] || falha "mais de um encerramento no log de eventos"
grep -q 'Falha fatal do processo' "$dir/modulos/Temp/Logs/tavex.log" || falha "o relator não registrou a falha"
grep -q 'TfrFalhaDemo::falha' "$dir/modulos/Temp/Logs/tavex.log" || falha "a pilha não nomeia a função que falhou"
grep -q 'TfrMonitoraErros\|Monitoramento QTX\|inconsistência' "$dir/dialogos.txt" || falha "o diálogo de erro não apareceu"
relatorios=$(find "$dir/modulos/mon" -maxdepth 1 -type f -name '*.tmp' 2>/dev/null | wc -l)
[ "$relatorios" = 1 ] || falha "$relatorios relatórios em mon/, esperado 1"
echo "ok [$caso]"
