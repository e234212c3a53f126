#!/usr/bin/env bash
# An office on one Firebird server, in two commands.
#   scripts/servidor-escritorio.sh servidor <build> --dados <pasta> [--host 127.0.0.1] [--porta 3050] [--usuario TAVEX]
#     On the server machine, as root, with the server running: creates <pasta>/TAVEX.FDB
#     (schema and demo data) owned by the firebird user and, inside the database, by the
#     shell's server user, and creates (or gives a new password to) that user on the server.
#     The SYSDBA password comes from ISC_PASSWORD, else /etc/firebird/3.0/SYSDBA.password;
#     the shell user's password from TAVEX_SENHA_SERVIDOR, else it is generated and printed once.
#   scripts/servidor-escritorio.sh estacao <build> <destino> --host <h> [--porta <p>] --banco <caminho-no-servidor> [--usuario TAVEX]
#     Lays out a workstation installation without a local database, points it at the server
#     and stores the server password (TAVEX_SENHA_SERVIDOR, else asked on a terminal) with
#     `tavex-banco guarda-senha`: in the desk session's secret store, or where none runs in the
#     desk user's settings ($HOME/.config/Quarvel/tavex.conf, mode 0600).
# Passwords never go on a command line: isql-fb gets them through its environment and stdin.
set -uo pipefail

erro() { echo "servidor-escritorio: $*" >&2; exit 1; }
uso() {
  cat >&2 <<'USO'
uso: servidor-escritorio.sh servidor <build> --dados <pasta> [--host 127.0.0.1] [--porta 3050] [--usuario TAVEX]
     servidor-escritorio.sh estacao <build> <destino> --host <h> [--porta <p>] --banco <caminho-no-servidor> [--usuario TAVEX]
USO
  exit 2
}
raiz=$(cd "$(dirname "$0")/.." && pwd)

valor() { # <opção> <valor>: the value of an option, which must be there
  [ -n "${2:-}" ] && [[ $2 != --* ]] || erro "a opção $1 pede um valor"
}
valida_usuario() {
  [[ $usuario =~ ^[A-Za-z][A-Za-z0-9_]{0,30}$ ]] \
    || erro "usuário inválido: \"$usuario\" (letras, números e _, começando por letra, até 31 caracteres)"
  usuario=${usuario^^}
}
valida_host() {
  [[ $host =~ ^[A-Za-z0-9._-]+$ ]] || erro "servidor inválido: \"$host\" (um nome ou endereço, sem porta: use --porta)"
}
valida_porta() {
  [ -z "$porta" ] && return 0
  [[ $porta =~ ^[0-9]{1,5}$ ]] && [ "$porta" -ge 1 ] && [ "$porta" -le 65535 ] || erro "porta inválida: \"$porta\" (1 a 65535)"
}
valida_build() {
  [ -n "$build" ] && [ -d "$build/modulos" ] || erro "pasta de compilação inválida: \"$build\" (falta a pasta modulos; rode scripts/compila.sh)"
  [ -x "$build/modulos/tavex-banco" ] || erro "tavex-banco não encontrado em $build/modulos"
  build=$(cd "$build" && pwd)
}
valida_senha() { # <senha> <nome>
  [ -n "$1" ] || erro "$2 está vazia"
  [[ $1 != *$'\n'* && $1 != *$'\r'* ]] || erro "$2 não pode ter quebras de linha"
}
# The password as an SQL string literal: single quotes doubled.
literal() { local s=${1//\'/\'\'}; printf "'%s'" "$s"; }
# isql-fb on <alvo> as <usuário> with <senha> through its environment (a shell assignment,
# on no command line), the SQL on stdin; the client's own Firebird settings.
isql_como() { ( unset FIREBIRD FIREBIRD_LOCK; ISC_USER=$1 ISC_PASSWORD=$2 isql-fb -q -b "$3" ); }
endereco() { if [ -n "$porta" ]; then printf '%s/%s' "$host" "$porta"; else printf '%s' "$host"; fi; }

# ---------------------------------------------------------------- servidor
servidor() {
  build=${1:-}; [ -n "$build" ] && [[ $build != --* ]] || uso
  shift
  local dados="" host=127.0.0.1 porta=3050 usuario=TAVEX
  while [ $# -gt 0 ]; do
    case $1 in
      --dados) valor "$1" "${2:-}"; dados=$2; shift ;;
      --host) valor "$1" "${2:-}"; host=$2; shift ;;
      --porta) valor "$1" "${2:-}"; porta=$2; shift ;;
      --usuario) valor "$1" "${2:-}"; usuario=$2; shift ;;
      *) erro "opção desconhecida: $1" ;;
    esac
    shift
  done
  [ -n "$dados" ] || erro "informe a pasta de dados do servidor com --dados <pasta>"
  valida_build; valida_usuario; valida_host; valida_porta
  [ -d "$dados" ] || erro "a pasta de dados não existe: $dados"
  [ "$(id -u)" = 0 ] || erro "o comando servidor precisa de root (o banco passa a ser do usuário firebird)"
  id firebird >/dev/null 2>&1 || erro "usuário firebird ausente: instale o servidor Firebird (pacote firebird3.0-server)"
  command -v isql-fb >/dev/null || erro "isql-fb ausente (pacote firebird3.0-utils)"
  dados=$(cd "$dados" && pwd)
  local banco="$dados/TAVEX.FDB"
  [ -e "$banco" ] && erro "o banco de dados já existe e não será substituído: $banco (apague-o ou use outra pasta)"

  local sysdba=${ISC_PASSWORD:-}
  if [ -z "$sysdba" ] && [ -r /etc/firebird/3.0/SYSDBA.password ]; then
    sysdba=$(sed -n 's/^ISC_PASSWORD=//p' /etc/firebird/3.0/SYSDBA.password | head -1)
    sysdba=${sysdba#\"}; sysdba=${sysdba%\"}
  fi
  [ -n "$sysdba" ] || erro "senha do SYSDBA desconhecida: defina ISC_PASSWORD ou /etc/firebird/3.0/SYSDBA.password"
  local senha=${TAVEX_SENHA_SERVIDOR:-} gerada=0
  if [ -z "$senha" ]; then
    senha=$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
    gerada=1
  fi
  valida_senha "$senha" "a senha do usuário do servidor (TAVEX_SENHA_SERVIDOR)"

  local alvo
  alvo="$(endereco):$banco"
  tmp=$(mktemp -d) || erro "pasta temporária não criada"
  trap 'rm -rf "$tmp"' EXIT
  # Made by the embedded engine as the shell's user, so that user owns the database.
  "$build/modulos/tavex-banco" cria "$tmp/TAVEX.FDB" --usuario "$usuario" > "$tmp/saida.txt" 2>&1 \
    || { cat "$tmp/saida.txt" >&2; erro "o banco de dados não foi criado"; }
  "$build/modulos/tavex-banco" semeia "$tmp/TAVEX.FDB" "$raiz/modules/menus" --usuario "$usuario" >> "$tmp/saida.txt" 2>&1 \
    || { cat "$tmp/saida.txt" >&2; erro "os dados de demonstração não foram gravados"; }
  [ -e "$banco" ] && erro "o banco de dados já existe e não será substituído: $banco"
  install -o firebird -g firebird -m 0660 "$tmp/TAVEX.FDB" "$banco" || erro "o banco não foi instalado em $dados"

  # The user through the running server, as SYSDBA: password in the environment, SQL on stdin.
  printf 'CREATE OR ALTER USER %s PASSWORD %s USING PLUGIN Srp;\nCOMMIT;\n' "$usuario" "$(literal "$senha")" \
    | isql_como SYSDBA "$sysdba" "$alvo" > "$tmp/isql.txt" 2>&1
  if [ "${PIPESTATUS[1]}" != 0 ] || grep -q 'Statement failed\|SQLSTATE\|error' "$tmp/isql.txt"; then
    cat "$tmp/isql.txt" >&2
    rm -f "$banco"
    erro "o usuário $usuario não foi criado no servidor $(endereco) (o servidor está no ar e a senha do SYSDBA está certa?); o banco foi retirado"
  fi
  # The shell's own login must now open the database.
  printf "SET HEADING OFF;\nSELECT 'ok:' || CURRENT_USER FROM RDB\$DATABASE;\n" \
    | isql_como "$usuario" "$senha" "$alvo" > "$tmp/isql.txt" 2>&1
  if [ "${PIPESTATUS[1]}" != 0 ] || ! grep -q "ok:$usuario\b" "$tmp/isql.txt"; then
    cat "$tmp/isql.txt" >&2
    rm -f "$banco"
    erro "o usuário $usuario não conseguiu abrir $alvo; o banco foi retirado"
  fi

  echo "Banco de dados criado: $banco (dono: $usuario)"
  echo "Usuário do servidor: $usuario"
  [ $gerada = 1 ] && echo "Senha gerada para $usuario (anote-a; ela não é mostrada de novo): $senha"
  cat <<PROXIMO

Próximos passos:
  1. Em cada estação, como o usuário de mesa, com a senha na variável TAVEX_SENHA_SERVIDOR
     (ou digitada quando pedida):
       scripts/servidor-escritorio.sh estacao <build> <destino> --host <endereço-deste-servidor> --porta $porta --banco $banco --usuario $usuario
  2. Faça cópias de segurança de $banco (gbak -b, pelo servidor).
PROXIMO
}

# ---------------------------------------------------------------- estacao
estacao() {
  build=${1:-}; local destino=${2:-}
  [ -n "$build" ] && [[ $build != --* ]] && [ -n "$destino" ] && [[ $destino != --* ]] || uso
  shift 2
  local host="" porta="" banco="" usuario=TAVEX
  while [ $# -gt 0 ]; do
    case $1 in
      --host) valor "$1" "${2:-}"; host=$2; shift ;;
      --porta) valor "$1" "${2:-}"; porta=$2; shift ;;
      --banco) valor "$1" "${2:-}"; banco=$2; shift ;;
      --usuario) valor "$1" "${2:-}"; usuario=$2; shift ;;
      *) erro "opção desconhecida: $1" ;;
    esac
    shift
  done
  [ -n "$host" ] || erro "informe o servidor com --host <nome-ou-endereço>"
  [ -n "$banco" ] || erro "informe o banco no servidor com --banco <caminho-no-servidor>"
  valida_build; valida_usuario; valida_host; valida_porta
  [[ $banco =~ ^[^[:cntrl:]\'\"]+$ ]] || erro "caminho do banco inválido: \"$banco\""
  [ "${host,,}" = local ] && erro "\"local\" é o banco embutido; informe o servidor do escritório"
  local senha=${TAVEX_SENHA_SERVIDOR:-}
  if [ -z "$senha" ] && [ -t 0 ]; then
    read -rsp "Senha do usuário $usuario no servidor $(endereco): " senha; echo
  fi
  [ -n "$senha" ] && valida_senha "$senha" "a senha do servidor"

  "$raiz/scripts/cria-instalacao.sh" "$build" "$destino" --sem-banco || erro "a instalação não foi criada em $destino"
  local con="$destino/modulos/ServerConfiguration.con"
  printf 'HOST=%s\nDATABASE=%s\nUSER=%s\n' "$(endereco)" "$banco" "$usuario" > "$con.novo" && mv "$con.novo" "$con" \
    || erro "não foi possível gravar $con"
  echo "Estação criada em $destino (servidor $(endereco), banco $banco, usuário $usuario)"
  if [ -n "$senha" ]; then
    printf '%s\n' "$senha" | "$build/modulos/tavex-banco" guarda-senha "$destino" || erro "a senha não foi guardada"
  else
    echo "Senha não guardada: guarde-a com \"tavex-banco guarda-senha $destino\" (a senha na entrada padrão; vai" \
         "para o cofre de senhas da sessão, ou para Servidor/Senha em" \
         "${XDG_CONFIG_HOME:-$HOME/.config}/Quarvel/tavex.conf onde não há cofre) ou defina a variável ISC_PASSWORD."
  fi
}

case ${1:-} in
  servidor) shift; servidor "$@" ;;
  estacao) shift; estacao "$@" ;;
  *) uso ;;
esac
