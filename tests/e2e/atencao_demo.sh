#!/usr/bin/env bash
# End-to-end: the demo user enters the tasks system, opens the attention dialog's
# demonstration screen from its menu entry, has the dialog opened and answers it; the
# shell then leaves through the ordinary question with exit code 0.
#   atencao_demo.sh <build> <fontes> <caso>
set -uo pipefail
. "$(dirname "$0")/caso.sh" "$@"
instala
cat > "$dir/roteiro.aut" <<'AUT'
form TfrSenhaUsuario preenche edUsuario=demo
form TfrSenhaUsuario preenche edSenha=demo
form TfrSenhaUsuario clica btOK
dialogo Push QTX => ok
dialogo ficar pendente => OK
sistema tavex_tarefas
espera 1500
aciona frDemoAtencao_
form TfrDemoAtencao espera 300
form TfrDemoAtencao clica btAbrir
form TfrProcessoAtencao espera 400
form TfrProcessoAtencao clica btConferir
dialogo Deseja sair do sistema => Sim
encerra 6000
AUT

ambiente
roda 90
[ "$codigo" = 0 ] || falha "código de saída $codigo, esperado 0"
grep -q $'^form\tTfrDemoAtencao\t' "$dir/dialogos.txt" || falha "a tela de demonstração não abriu pelo menu"
grep -q $'^form\tTfrProcessoAtencao\tProcesso de atenção\t' "$dir/dialogos.txt" || falha "o diálogo de atenção não abriu"
[ -s "$dir/capturas/TfrProcessoAtencao.png" ] || falha "sem a captura do diálogo"
echo "ok [$caso]"
