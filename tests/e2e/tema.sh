#!/usr/bin/env bash
# End-to-end: the user's theme. The demo user's stored theme is unknown, so the sign-in keeps
# the plain look and says so in the text log; the user opens a screen, then "Personalização de
# telas", picks the dark theme and confirms closing the open screens: the screen closes, the
# theme is applied and stored for the user in the database.
#   tema.sh <build> <fontes> <caso>
set -uo pipefail
. "$(dirname "$0")/caso.sh" "$@"
instala

isql() { FIREBIRD="$dir/modulos/firebird" FIREBIRD_LOCK="$dir/servidor/lock" isql-fb -q -user SYSDBA "$dir/servidor/TAVEX.FDB"; }
printf "%s;\ncommit;\n" "INSERT INTO TUSUARIO_ITEMSTELA_CONFIG (BDCODUSU, BDTELA, BDCOMPNAME, BDCOMPVALUE) \
SELECT BDCODUSU, 'Temas', 'Tema', 'Inexistente' FROM TUSUARIO WHERE BDNOMUSU = 'demo'" | isql || falha "SQL de preparo falhou"

cat > "$dir/roteiro.aut" <<'AUT'
form TfrSenhaUsuario preenche edUsuario=demo
form TfrSenhaUsuario preenche edSenha=demo
form TfrSenhaUsuario clica btOK
aciona frCadEmpresa_TEMPRESAS__CAD
espera 500
aciona miPersonalizacaoTelas
espera 800
captura tema_escuro
form TfrSelecionaTema espera 300
form TfrSelecionaTema preenche lbTemas=Escuro
form TfrSelecionaTema espera 200
form TfrSelecionaTema clica Button1
dialogo Para aplicar o novo tema => Sim
dialogo Deseja sair do sistema => Sim
encerra 600
AUT

ambiente
roda 90
transcricao=$(cat "$dir/dialogos.txt" 2>/dev/null)
[ "$codigo" = 0 ] || falha "código de saída $codigo, esperado 0"
grep -qF 'Tema "Inexistente" do usuário desconhecido; aplicado o tema padrão Windows.' "$dir/modulos/Temp/Logs/tavex.log" \
  || falha "o tema desconhecido não foi registrado no log"
[ -f "$dir/capturas/TfrCadEmpresa.png" ] || falha "a tela de empresas não abriu"
[ -f "$dir/capturas/TfrSelecionaTema.png" ] || falha "o diálogo de temas não abriu"
grep -qF 'Para aplicar o novo tema todas as telas do sistema terão que ser fechadas.' <<<"$transcricao" \
  || falha "o fechamento das telas não foi confirmado"
grep -q 'Há um processo sendo executado' <<<"$transcricao" && falha "a saída encontrou os passos ainda rodando"
gravado=$(printf "set heading off;\n%s;\n" "SELECT C.BDCOMPVALUE FROM TUSUARIO_ITEMSTELA_CONFIG C JOIN TUSUARIO U \
ON U.BDCODUSU = C.BDCODUSU WHERE U.BDNOMUSU = 'demo' AND C.BDTELA = 'Temas' AND C.BDCOMPNAME = 'Tema'" | isql | tr -d ' \n')
[ "$gravado" = Escuro ] || falha "tema gravado para o usuário: '$gravado', esperado Escuro"
[ -s "$dir/eventos.log" ] && falha "entrada inesperada no log de eventos"
echo "ok [$caso]"
