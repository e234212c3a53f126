#!/usr/bin/env bash
# End-to-end: the office set-up script on a Firebird server of the case's own. `servidor`
# creates the database owned by the TAVEX user and that user on the server; `estacao` lays
# out a workstation pointed at it. Then a shell of the workstation starts:
#   escritorio_instalacao    the password stored by `estacao`: demo/demo signs in through the
#                            server as TAVEX; the password is in no file of the installation and
#                            the settings file is 0600
#   senha_servidor_errada    a wrong password stored: exit 10 with a message naming the server
#                            and the setting to fix, nothing written
#   senha_servidor_ausente   no password at all (no setting, no ISC_PASSWORD): the same
#   escritorio_instalacao_cofre  as escritorio_instalacao, inside a session with a secret store
#                            (run through tests/support/cofre.sh): the password is kept in the
#                            store, and the settings file never holds it
#   escritorio_instalacao.sh <build> <fontes> <caso>
#   escritorio_argumentos    wrong arguments of both commands: a clear message, non-zero exit,
#                            nothing made
set -uo pipefail
. "$(dirname "$0")/caso.sh" "$@"
cofre=0
if [ $caso = escritorio_instalacao_cofre ]; then
  cofre=1
  [ -n "${TAVEX_TESTE_COFRE:-}" ] || falha "sem cofre de senhas na sessão: rode o caso por tests/support/cofre.sh"
fi
script="$fontes/scripts/servidor-escritorio.sh"
if [ $caso = escritorio_argumentos ]; then
  mkdir -p "$dir/dados"
  while IFS='|' read -r argumentos esperado; do
    eval "set -- $argumentos"
    "$script" "$@" > "$dir/saida.txt" 2>&1 && falha "aceitou: $argumentos"
    grep -qF -- "$esperado" "$dir/saida.txt" || falha "para [$argumentos] esperado \"$esperado\": $(cat "$dir/saida.txt")"
    [ -e "$dir/estacao" ] && falha "[$argumentos] criou a estação"
    [ -e "$dir/dados/TAVEX.FDB" ] && falha "[$argumentos] criou o banco"
  done <<CASOS
instala|uso: servidor-escritorio.sh servidor
servidor "$build"|informe a pasta de dados do servidor com --dados
servidor "$build" --dados "$dir/nao-existe"|a pasta de dados não existe
servidor "$build" --dados "$dir/dados" --porta 70000|porta inválida: "70000"
servidor "$build" --dados "$dir/dados" --usuario "a'b"|usuário inválido: "a'b"
servidor "$build" --dados|a opção --dados pede um valor
servidor "$build" --dados "$dir/dados" --sem-isso|opção desconhecida: --sem-isso
estacao "$build" "$dir/estacao" --banco /srv/TAVEX.FDB|informe o servidor com --host
estacao "$build" "$dir/estacao" --host "a b" --banco /srv/TAVEX.FDB|servidor inválido: "a b"
estacao "$build" "$dir/estacao" --host 10.0.0.1:3050 --banco /srv/TAVEX.FDB|servidor inválido
estacao "$build" "$dir/estacao" --host local --banco /srv/TAVEX.FDB|"local" é o banco embutido
estacao "$build" "$dir/estacao" --host 10.0.0.1|informe o banco no servidor com --banco
estacao "$dir/nao-existe" "$dir/estacao" --host 10.0.0.1 --banco /srv/TAVEX.FDB|pasta de compilação inválida
CASOS
  echo "ok [$caso]"; exit 0
fi
FB_PID=""
trap 'fb_para' EXIT
pulo() { echo "PULADO [$caso]: $*"; exit 0; }
[ "$(id -u)" = 0 ] || pulo "o servidor Firebird do teste precisa de root (roda como o usuário firebird)"
. "$fontes/scripts/firebird-privado.sh"
fb_prepara "$dir" || falha "servidor Firebird não preparado"
fb_inicia || falha "servidor Firebird não iniciado"
banco="$FB_DADOS/TAVEX.FDB"
# Quotes, a semicolon and a dollar sign: every layer must pass it through as it is.
senha="O'b;r\"a \$x-$RANDOM"
isql() { ( unset FIREBIRD FIREBIRD_LOCK; ISC_USER=$1 ISC_PASSWORD=$2 isql-fb -q "127.0.0.1/$FB_PORTA:$banco" ); }
valor() { printf 'set heading off;\n%s;\n' "$1" | isql SYSDBA "$FB_SENHA" | tr -d ' \n'; }

export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config"; mkdir -p "$HOME"
unset ISC_PASSWORD ISC_USER TAVEX_SENHA_SERVIDOR
ISC_PASSWORD=$FB_SENHA TAVEX_SENHA_SERVIDOR=$senha \
  "$script" servidor "$build" --dados "$FB_DADOS" --porta "$FB_PORTA" > "$dir/servidor-escritorio.txt" 2>&1 \
  || falha "servidor-escritorio.sh servidor falhou: $(cat "$dir/servidor-escritorio.txt")"
grep -q "Próximos passos" "$dir/servidor-escritorio.txt" || falha "os próximos passos não foram mostrados"
[ "$(stat -c %U:%a "$banco")" = firebird:660 ] || falha "banco no servidor com dono ou modo errado: $(stat -c %U:%a "$banco")"
[ "$(valor 'SELECT MON$OWNER FROM MON$DATABASE')" = TAVEX ] || falha "o dono do banco não é TAVEX"
[ "$(valor "SELECT RDB\$OWNER_NAME FROM RDB\$RELATIONS WHERE RDB\$RELATION_NAME = 'TMENU'")" = TAVEX ] \
  || falha "as tabelas não são do usuário TAVEX"
# A second run never replaces the database.
ISC_PASSWORD=$FB_SENHA TAVEX_SENHA_SERVIDOR=$senha \
  "$script" servidor "$build" --dados "$FB_DADOS" --porta "$FB_PORTA" > "$dir/segunda.txt" 2>&1 \
  && falha "a segunda execução sobrescreveu o banco"
grep -q "já existe e não será substituído" "$dir/segunda.txt" || falha "a recusa não foi explicada: $(cat "$dir/segunda.txt")"

estacao="$dir/estacao"; dir_base=$dir
case $caso in
  escritorio_instalacao|escritorio_instalacao_cofre) TAVEX_SENHA_SERVIDOR=$senha ;;
  senha_servidor_errada) TAVEX_SENHA_SERVIDOR="errada-$RANDOM" ;;
  senha_servidor_ausente) TAVEX_SENHA_SERVIDOR="" ;;
esac
TAVEX_SENHA_SERVIDOR=$TAVEX_SENHA_SERVIDOR "$script" estacao "$build" "$estacao" --host 127.0.0.1 --porta "$FB_PORTA" \
  --banco "$banco" < /dev/null > "$dir/estacao.txt" 2>&1 || falha "servidor-escritorio.sh estacao falhou: $(cat "$dir/estacao.txt")"
configuracoes="$HOME/.config/Quarvel/tavex.conf"
[ "$(cat "$estacao/modulos/ServerConfiguration.con")" = "$(printf 'HOST=127.0.0.1/%s\nDATABASE=%s\nUSER=TAVEX' "$FB_PORTA" "$banco")" ] \
  || falha "ServerConfiguration.con errado: $(cat "$estacao/modulos/ServerConfiguration.con")"
[ -e "$estacao/servidor/TAVEX.FDB" ] && falha "a estação recebeu um banco local"
if [ $caso = senha_servidor_ausente ]; then
  [ -e "$configuracoes" ] && falha "sem senha, as configurações do usuário foram criadas"
  grep -q "ISC_PASSWORD" "$dir/estacao.txt" || falha "a falta da senha não foi explicada: $(cat "$dir/estacao.txt")"
elif [ $cofre = 1 ]; then
  grep -q "guardada no cofre de senhas" "$dir/estacao.txt" || falha "a senha não foi ao cofre: $(cat "$dir/estacao.txt")"
  [ -e "$configuracoes" ] && grep -q 'Senha=' "$configuracoes" && falha "a senha foi gravada nas configurações do usuário"
else
  [ "$(stat -c %a "$configuracoes")" = 600 ] || falha "configurações do usuário com modo $(stat -c %a "$configuracoes")"
fi

# The shell of the workstation: the case's files are the workstation's.
dir=$estacao
cat > "$dir/roteiro.aut" <<'AUT'
form TfrSenhaUsuario preenche edUsuario=demo
form TfrSenhaUsuario preenche edSenha=demo
form TfrSenhaUsuario clica btOK
estado
dialogo Deseja sair do sistema => Sim
encerra 300
AUT
ambiente
linhas() { # every row of the user tables: a failed start must add none
  printf '%s\n' 'set heading off;' 'set term ^;' \
    "EXECUTE BLOCK RETURNS (N BIGINT) AS DECLARE T VARCHAR(63); DECLARE C BIGINT; BEGIN N = 0;
     FOR SELECT TRIM(RDB\$RELATION_NAME) FROM RDB\$RELATIONS WHERE RDB\$SYSTEM_FLAG = 0 AND RDB\$VIEW_BLR IS NULL INTO T DO
     BEGIN EXECUTE STATEMENT 'SELECT COUNT(*) FROM \"' || T || '\"' INTO C; N = N + C; END SUSPEND; END^" \
    | isql SYSDBA "$FB_SENHA" | tr -d ' \n'
}
antes_linhas=$(linhas)
antes_con=$(stat -c '%Y %s' "$dir/modulos/ServerConfiguration.con"; md5sum < "$dir/modulos/ServerConfiguration.con")
antes_conf=$(md5sum 2>/dev/null < "$configuracoes")
roda 90
transcricao=$(cat "$dir/dialogos.txt" 2>/dev/null)
depois_conf=$(md5sum 2>/dev/null < "$configuracoes")

case $caso in
  escritorio_instalacao)
    [ "$codigo" = 0 ] || falha "código de saída $codigo, esperado 0"
    grep -q $'^estado\t.*\tUsuário: demo\t' <<<"$transcricao" || falha "demo não entrou pelo servidor"
    grep -rqF -- "$senha" "$dir" && falha "a senha do servidor está em um arquivo da instalação: $(grep -rlF -- "$senha" "$dir")"
    grep -q '^Senha=' "$configuracoes" || falha "a senha não está nas configurações do usuário"
    [ "$(stat -c %a "$configuracoes")" = 600 ] || falha "configurações do usuário com modo $(stat -c %a "$configuracoes")"
    ;;
  escritorio_instalacao_cofre)
    # Signed in with the password that only the store holds.
    [ "$codigo" = 0 ] || falha "código de saída $codigo, esperado 0"
    grep -q $'^estado\t.*\tUsuário: demo\t' <<<"$transcricao" || falha "demo não entrou pelo servidor com a senha do cofre"
    grep -rqF -- "$senha" "$dir" "$HOME" && falha "a senha do servidor está em um arquivo: $(grep -rlF -- "$senha" "$dir" "$HOME")"
    grep -q 'Senha=' "$configuracoes" && falha "a senha está nas configurações do usuário"
    [ "$(stat -c %a "$configuracoes")" = 600 ] || falha "configurações do usuário com modo $(stat -c %a "$configuracoes")"
    ;;
  senha_servidor_errada|senha_servidor_ausente)
    [ "$codigo" = 10 ] || falha "código de saída $codigo, esperado 10"
    for texto in "127.0.0.1/$FB_PORTA" "$banco" "Servidor/Senha" "$configuracoes" "ISC_PASSWORD"; do
      grep -qF -- "$texto" <<<"$transcricao" || falha "a mensagem não cita $texto"
    done
    grep -qF $'ADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode 10\\r' "$dir/eventos.log" || falha "linha do log de eventos ausente"
    grep -q TfrSenhaUsuario <<<"$transcricao" && falha "a entrada foi pedida sem conexão com o servidor"
    [ -n "$TAVEX_SENHA_SERVIDOR" ] && grep -rqF -- "$TAVEX_SENHA_SERVIDOR" "$dir" && falha "a senha apareceu em um arquivo"
    [ "$(linhas)" = "$antes_linhas" ] || falha "o início sem conexão gravou linhas no banco"
    [ "$depois_conf" = "$antes_conf" ] || falha "as configurações do usuário foram alteradas"
    [ $caso = senha_servidor_ausente ] && [ -e "$configuracoes" ] && falha "as configurações do usuário foram criadas"
    [ "$(stat -c '%Y %s' "$dir/modulos/ServerConfiguration.con"; md5sum < "$dir/modulos/ServerConfiguration.con")" = "$antes_con" ] \
      || falha "ServerConfiguration.con foi regravado"
    ;;
esac
dir=$dir_base
echo "ok [$caso]"
