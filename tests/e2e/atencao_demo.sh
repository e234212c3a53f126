#!/usr/bin/env bash
# End-to-end: the demo user enters the tasks system, opens the attention dialog's
# demonstration screen from its menu entry, has the dialog opened and answers it; the
# shell then leaves through the ordinary question with exit code 0.
#   atencao_demo.sh <build> <fontes> <caso>
set -uo pipefail
build=$1; fontes=$2; caso=$3
dir="$build/e2e/$caso"
rm -rf "$dir"; mkdir -p "$dir"
falha() {
  echo "FALHOU [$caso]: $*"; echo "--- transcrição:"; cat "$dir/dialogos.txt" 2>/dev/null
  echo "--- log:"; tail -30 "$dir/modulos/Temp/Logs/tavex.log" 2>/dev/null
  echo "--- saída:"; tail -20 "$dir/saida.txt" 2>/dev/null; exit 1
}

"$fontes/scripts/cria-instalacao.sh" "$build" "$dir" || falha "instalação não criada"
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

export TAVEX_AUTOMACAO="$dir/roteiro.aut" TAVEX_TRANSCRICAO="$dir/dialogos.txt" TAVEX_CAPTURAS="$dir/capturas"
export TAVEX_EVENTLOG="$dir/eventos.log" TAVEX_PASTA_TRAVAS="$dir/travas" QT_QPA_PLATFORM=offscreen
unset FIREBIRD_LOCK FIREBIRD
timeout -k 5 90 "$dir/modulos/tavex" > "$dir/saida.txt" 2>&1
codigo=$?
[ "$codigo" = 0 ] || falha "código de saída $codigo, esperado 0"
grep -q $'^form\tTfrDemoAtencao\t' "$dir/dialogos.txt" || falha "a tela de demonstração não abriu pelo menu"
grep -q $'^form\tTfrProcessoAtencao\tProcesso de atenção\t' "$dir/dialogos.txt" || falha "o diálogo de atenção não abriu"
[ -s "$dir/capturas/TfrProcessoAtencao.png" ] || falha "sem a captura do diálogo"
echo "ok [$caso]"
