#!/usr/bin/env bash
# End-to-end: the screen search on the real launcher. The demo user signs in (accounting),
# presses Ctrl+Shift, types part of a screen's caption, presses Enter (the results get the
# focus), goes down to the screen's row (the entries below the "Plano de contas" sub-menu
# and the sub-menu itself come first, alphabetically) and presses Enter: the screen opens in the same system,
# with nothing in the event log.
#   pesquisa.sh <build> <fontes> <caso>
set -uo pipefail
. "$(dirname "$0")/caso.sh" "$@"
instala

cat > "$dir/roteiro.aut" <<'AUT'
form TfrSenhaUsuario preenche edUsuario=demo
form TfrSenhaUsuario preenche edSenha=demo
form TfrSenhaUsuario clica btOK
tecla Ctrl+Shift
espera 500
digita Plano de contas
captura pesquisa_texto
tecla Return
tecla Down
tecla Down
tecla Down
tecla Down
tecla Down
tecla Return
estado
dialogo Deseja sair do sistema => Sim
encerra 600
AUT

ambiente
roda 90
transcricao=$(cat "$dir/dialogos.txt" 2>/dev/null)
[ "$codigo" = 0 ] || falha "código de saída $codigo, esperado 0"
[ -f "$dir/capturas/TfrPlanoContas.png" ] || falha "a tela pesquisada não abriu"
grep -q $'^estado\t[^\t]*CONTÁBIL' <<<"$transcricao" || falha "o sistema mudou: $(grep $'^estado' <<<"$transcricao")"
[ -s "$dir/eventos.log" ] && falha "entrada inesperada no log de eventos"
echo "ok [$caso]"
