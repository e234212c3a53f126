#!/usr/bin/env bash
# End-to-end: each kind of fatal fault of a signed-in shell takes the crash reporter's road
# and ends with exit code 13, leaving the ExitCode 13 event-log line, the reporter's line in
# the text log and one report in mon/ that carries the user's last actions and a picture
# named for the user and the process.
#   falhas_fatais.sh <build> <fontes> <caso>
#   caso: falha_<kind>, kind: menu_aberto (a memory fault while a pop-up menu holds the
#         pointer and keyboard grab of a real X display, under Xvfb: the questionnaire is
#         answered with a real key press, which reaches it only once the grab is gone),
#         abort, excecao_desconhecida, linha_de_execucao, erro_fatal
set -uo pipefail
. "$(dirname "$0")/caso.sh" "$@"
instala
case ${caso#falha_} in
  menu_aberto)          botao=btFalhaMenu;           mensagem="Access violation at address " ;;
  abort)                botao=btAborta;              mensagem="Término anormal do processo (SIGABRT) no endereço " ;;
  excecao_desconhecida) botao=btExcecaoDesconhecida; mensagem="Exceção de tipo desconhecido (TfrFalhaDemo::ExcecaoDemo) chegou ao laço de eventos" ;;
  linha_de_execucao)    botao=btFalhaLinha;          mensagem="Access violation at address " ;;
  erro_fatal)           botao=btErroFatal;           mensagem="Erro fatal: Erro fatal de demonstração" ;;
  *) falha "caso desconhecido" ;;
esac
cat > "$dir/roteiro.aut" <<AUT
form TfrSenhaUsuario preenche edUsuario=demo
form TfrSenhaUsuario preenche edSenha=demo
form TfrSenhaUsuario clica btOK
abre TfrFalhaDemo
form TfrFalhaDemo clica $botao
encerra 60000
AUT
# The reporter's questionnaire is answered by its automation, except under the real display.
[ $caso = falha_menu_aberto ] || echo 'form TfrMonitoraErros clica btEnviar' >> "$dir/roteiro.aut"

ambiente
if [ $caso = falha_menu_aberto ]; then
  # A real display of the case's own: the pop-up menu holds the pointer and keyboard grab there.
  for p in Xvfb xdotool xwininfo; do command -v $p >/dev/null || { echo "sem $p: caso ignorado"; exit 0; }; done
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$dir/display" 2>"$dir/xvfb.txt" &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null' EXIT
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  [ -s "$dir/display" ] || falha "Xvfb não iniciou"
  export DISPLAY=:$(cat "$dir/display")
  unset QT_QPA_PLATFORM
  timeout -k 5 90 "$dir/modulos/tavex" > "$dir/saida.txt" 2>&1 &
  shell=$!
  # Escape, pressed as on a keyboard, closes the questionnaire once it has the input.
  for _ in $(seq 600); do
    kill -0 $shell 2>/dev/null || break
    janela=$(xwininfo -root -tree 2>/dev/null | grep -F '"Monitoramento QTX' | awk '{print $1}' | head -1)
    if [ -n "$janela" ]; then
      xdotool windowfocus "$janela" key Escape 2>/dev/null
      sleep 1
    else
      sleep 0.1
    fi
  done
  wait $shell
  codigo=$?
else
  roda 90
fi
[ "$codigo" = 13 ] || falha "código de saída $codigo, esperado 13"
grep -q $'^form\tTfrFalhaDemo\t' "$dir/dialogos.txt" || falha "a tela de demonstração não abriu"
eventos=$(cat "$dir/eventos.log" 2>/dev/null)
grep -qF -- $'Tavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode 13\\r'"$mensagem" <<<"$eventos" \
  || falha "linha ExitCode 13 com \"$mensagem\" ausente do log de eventos"
[ "$(grep -c 'ExitCode' <<<"$eventos")" = 1 ] || falha "mais de um encerramento no log de eventos"
grep -qF 'relator de falhas' <<<"$eventos" && falha "o relator não concluiu"
log="$dir/modulos/Temp/Logs/tavex.log"
grep -q 'Falha fatal do processo' "$log" || falha "o relator não registrou a falha"
case ${caso#falha_} in
  linha_de_execucao) grep -q 'Falha fatal do processo .*linha de execução [0-9]' "$log" \
                       || falha "o relator não diz que a falha foi em outra linha de execução" ;;
  *) grep -q 'Falha fatal do processo .*linha principal' "$log" || falha "a falha não foi na linha principal" ;;
esac
mapfile -t relatorios < <(find "$dir/modulos/mon" -maxdepth 1 -type f -name '*.tmp' 2>/dev/null)
[ "${#relatorios[@]}" = 1 ] || falha "${#relatorios[@]} relatórios em mon/, esperado 1"
# The attachments as the collector reads them: the last actions of the shell (not an empty
# list) and the picture under a name of its own.
anexos=$(python3 - "${relatorios[0]}" <<'PY'
import email, email.policy, sys
m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)
for p in m.walk():
    n = p.get_filename()
    if p.get_content_type() == 'text/plain' and not n:
        print(p.get_content())
    elif n:
        d = p.get_content()
        d = d if isinstance(d, bytes) else d.encode('utf-8')
        print(n, len(d))
        if n.endswith('.json'):
            print(d.decode('utf-8'))
PY
) || falha "relatório ilegível"
# The questionnaire was shown and closed: its questions are in the report.
grep -q 'Esta situacao acontece em todos os terminais? Nao respondido' <<<"$anexos" || falha "o questionário não apareceu"
grep -q 'Tela aberta: TfrFalhaDemo' <<<"$anexos" || falha "LogAções.json sem as últimas ações: $anexos"
pid=$(grep -o 'Falha fatal do processo [0-9]*' "$log" | head -1 | awk '{print $5}')
grep -qE "^AV_[A-Za-z0-9._-]+_${pid}\.jpg [1-9]" <<<"$anexos" || falha "sem a imagem da tela com nome próprio: $anexos"
[ -e "$dir/modulos/AV.jpg" ] && falha "imagem da tela deixada na pasta compartilhada"
echo "ok [$caso]"
