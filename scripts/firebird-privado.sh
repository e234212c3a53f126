# A Firebird server of one's own, for tests and benchmarks: a private Firebird root
# (links to the packaged one, its own firebird.conf with a free port bound to 127.0.0.1
# and its own copy of the security database), its own lock folder and data folder.
# Sourced, then:
#   fb_prepara <pasta>       lays the server out in <pasta> and sets FB_PORTA, FB_SENHA
#                            (the SYSDBA password of the copy), FB_DADOS (the data folder,
#                            owned by the firebird user), FB_RAIZ and FB_LOG
#   fb_inicia                starts it (FB_PID) and waits until it listens
#   fb_para [TERM|KILL]      stops it by its process id and waits for its end
#   fb_instala_banco <arq>   copies a database file into FB_DADOS for the server
#   fb_roda_shell <pasta> <limite s> <senha>
#                            starts the launcher of the installation in <pasta> on the
#                            server (dialog automation <pasta>/roteiro.aut, its transcript,
#                            captures, event log, locks and home in <pasta>), at most for
#                            <limite> seconds, and waits until the script's "estado" (signed
#                            in); sets FB_VIGIA (the time limit's process) and FB_SHELL
# FB_CONF_EXTRA, when set before fb_prepara, holds lines added to the private firebird.conf.
# Needs root (the server runs as the firebird user) and the firebird3.0-server package.
# Every function returns non-zero with a message on stderr when it fails.

fb_prepara() {
  local pasta=$1 raiz seguranca f
  [ "$(id -u)" = 0 ] || { echo "o servidor Firebird privado precisa de root" >&2; return 1; }
  [ -x /usr/sbin/firebird ] || { echo "servidor Firebird ausente (pacote firebird3.0-server)" >&2; return 1; }
  id firebird >/dev/null 2>&1 || { echo "usuário firebird ausente" >&2; return 1; }
  raiz=$(dirname "$(readlink -f /usr/lib/*/firebird/3.0/firebird.msg | head -1)")
  seguranca=/var/lib/firebird/3.0/system/security3.fdb
  [ -f "$seguranca" ] || { echo "banco de segurança do Firebird ausente" >&2; return 1; }
  FB_PORTA=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])') \
    || { echo "sem porta livre" >&2; return 1; }
  FB_SENHA="fb-$RANDOM$RANDOM$RANDOM"
  FB_RAIZ="$pasta/fb"; FB_DADOS="$pasta/fbdados"; FB_LOG="$pasta/servidor.txt"
  FB_TRAVAS="$pasta/fblock"; FB_PID=""
  mkdir -p "$FB_RAIZ" "$FB_DADOS" "$FB_TRAVAS" "$pasta/fbprep"
  for f in "$raiz"/*; do
    case $(basename "$f") in firebird.conf|databases.conf) ;; *) ln -sfn "$f" "$FB_RAIZ/";; esac
  done
  cp "$seguranca" "$FB_RAIZ/security3.fdb"
  cat > "$FB_RAIZ/firebird.conf" <<CONF
ServerMode = Super
RemoteServicePort = $FB_PORTA
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $FB_RAIZ/security3.fdb
CONF
  [ -z "${FB_CONF_EXTRA:-}" ] || printf '%s\n' "$FB_CONF_EXTRA" >> "$FB_RAIZ/firebird.conf"
  cat > "$FB_RAIZ/databases.conf" <<CONF
security.db = $FB_RAIZ/security3.fdb
{
	RemoteAccess = false
}
CONF
  # The administrator password, set in the private copy before the server holds it.
  printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$FB_SENHA" \
    | FIREBIRD="$FB_RAIZ" FIREBIRD_LOCK="$pasta/fbprep" isql-fb -q -user SYSDBA "$FB_RAIZ/security3.fdb" \
    > "$pasta/fbprep.txt" 2>&1 || { cat "$pasta/fbprep.txt" >&2; echo "senha do servidor não definida" >&2; return 1; }
  chown -R firebird:firebird "$FB_RAIZ" "$FB_DADOS" "$FB_TRAVAS"
  chmod 0770 "$FB_DADOS" "$FB_TRAVAS"
}

fb_inicia() {
  FIREBIRD="$FB_RAIZ" FIREBIRD_LOCK="$FB_TRAVAS" setpriv --reuid=firebird --regid=firebird --init-groups \
    /usr/sbin/firebird >> "$FB_LOG" 2>&1 &
  FB_PID=$!
  local _
  for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$FB_PORTA") 2>/dev/null && return 0
    kill -0 "$FB_PID" 2>/dev/null || { echo "o servidor Firebird não subiu" >&2; FB_PID=""; return 1; }
    sleep 0.1
  done
  echo "o servidor Firebird não escuta na porta $FB_PORTA" >&2
  fb_para KILL
  return 1
}

fb_para() {
  [ -n "$FB_PID" ] || return 0
  kill -s "${1:-TERM}" "$FB_PID" 2>/dev/null
  timeout 10 tail --pid="$FB_PID" -f /dev/null || kill -9 "$FB_PID" 2>/dev/null
  wait "$FB_PID" 2>/dev/null
  FB_PID=""
}

fb_instala_banco() {
  install -o firebird -g firebird -m 0660 "$1" "$FB_DADOS/$(basename "$1")"
}

fb_roda_shell() {
  local dir=$1 limite=$2 senha=$3
  export TAVEX_AUTOMACAO="$dir/roteiro.aut" TAVEX_TRANSCRICAO="$dir/dialogos.txt" TAVEX_CAPTURAS="$dir/capturas"
  export TAVEX_EVENTLOG="$dir/eventos.log" TAVEX_PASTA_TRAVAS="$dir/travas" QT_QPA_PLATFORM=offscreen
  export ISC_PASSWORD="$senha" HOME="$dir/home"
  unset FIREBIRD FIREBIRD_LOCK
  mkdir -p "$HOME"
  FB_SHELL=""
  timeout -k 5 "$limite" "$dir/modulos/tavex" > "$dir/saida.txt" 2>&1 &
  FB_VIGIA=$!
  for _ in $(seq 1200); do
    FB_SHELL=$(pgrep -P "$FB_VIGIA" -x tavex)
    [ -n "$FB_SHELL" ] && grep -q $'^estado\t' "$dir/dialogos.txt" 2>/dev/null && return 0
    kill -0 "$FB_VIGIA" 2>/dev/null || { echo "o sistema terminou antes de entrar" >&2; return 1; }
    sleep 0.1
  done
  echo "o sistema não entrou em 120 s" >&2
  return 1
}
