#!/usr/bin/env bash
# End-to-end: the database server's disk fills up while a signed-in shell adds a favourite.
# The server's data folder is a small tmpfs of the test; once the shell is signed in, a
# filler file takes the free space and the database's own free pages are used up, so the
# next page the favourite needs cannot be written. The shell must say that the favourite
# was not saved, keep running (no lost-connection end), store nothing of it, and after the
# space is freed the same click stores it; the database then checks clean.
#   disco_cheio.sh <build> <fontes> <caso>
set -uo pipefail
. "$(dirname "$0")/caso.sh" "$@"
pid=""; montado=""; vigia=""
limpa() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  [ -n "$vigia" ] && kill -9 -- "-$vigia" 2>/dev/null
  declare -F fb_para >/dev/null && fb_para KILL
  [ -n "$montado" ] && umount "$montado" 2>/dev/null
}
trap limpa EXIT
pulo() { echo "PULADO [$caso]: $*"; exit 0; }

[ "$(id -u)" = 0 ] || pulo "o servidor Firebird do teste precisa de root (roda como o usuário firebird)"
. "$fontes/scripts/firebird-privado.sh"
instala
# The file grows one page at a time, so a page that does not fit fails at once.
FB_CONF_EXTRA="DatabaseGrowthIncrement = 0"
fb_prepara "$dir" || falha "servidor Firebird não preparado"
tamanho=$(( $(du -k "$dir/servidor/TAVEX.FDB" | cut -f1) + 4096 ))
mount -t tmpfs -o "size=${tamanho}k,mode=0770" tmpfs "$FB_DADOS" 2>/dev/null \
  || pulo "não foi possível montar um tmpfs para os dados do servidor"
montado=$FB_DADOS
chown firebird:firebird "$FB_DADOS"
fb_instala_banco "$dir/servidor/TAVEX.FDB" || falha "banco não instalado no servidor"
fb_inicia || falha "servidor Firebird não iniciado"
banco="127.0.0.1/$FB_PORTA:$FB_DADOS/TAVEX.FDB"
sql() { ISC_PASSWORD="$FB_SENHA" isql-fb -q -user SYSDBA "$banco"; }
# The demo user's favourites, one per line.
favoritos() {
  printf "SET HEADING OFF;\nSELECT TRIM(F.BDCLASSETELA) FROM TUSUARIO_FAVORITOS F JOIN TUSUARIO U ON U.BDCODUSU = F.BDCODUSU WHERE U.BDNOMUSU = 'demo' ORDER BY 1;\n" \
    | sql | sed 's/[[:space:]]*$//; /^$/d'
}
antes=$(favoritos)
[ -n "$antes" ] || falha "favoritos do usuário demo não lidos no servidor"

printf 'HOST=127.0.0.1/%s\nDATABASE=%s\nUSER=SYSDBA\n' "$FB_PORTA" "$FB_DADOS/TAVEX.FDB" > "$dir/modulos/ServerConfiguration.con"
cat > "$dir/roteiro.aut" <<AUT
form TfrSenhaUsuario preenche edUsuario=demo
form TfrSenhaUsuario preenche edSenha=demo
form TfrSenhaUsuario clica btOK
dialogo Prezado Cliente => OK
dialogo Não foi possível gravar => OK
dialogo Deseja sair do sistema => Sim
sistema tavex_contabil
espera 1500
aciona frPlanoContas_Modelo
espera 800
estado
aguarda $dir/cheio.pronto
janela miFavoritoTela
espera 500
estado
aguarda $dir/livre.pronto
janela miFavoritoTela
espera 500
estado
encerra 500
AUT
ambiente
export ISC_PASSWORD="$FB_SENHA" HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config"
mkdir -p "$HOME"
timeout -k 5 150 "$dir/modulos/tavex" > "$dir/saida.txt" 2>&1 &
vigia=$!
estados() { grep -c $'^estado\t' "$dir/dialogos.txt" 2>/dev/null; }
espera_estados() {
  for _ in $(seq 900); do
    [ "$(estados)" -ge "$1" ] && return 0
    kill -0 "$vigia" 2>/dev/null || falha "o sistema terminou antes da hora ($2)"
    sleep 0.1
  done
  falha "o sistema não chegou a: $2"
}
espera_estados 1 "entrada com uma tela aberta"
pid=$(pgrep -P "$vigia" -x tavex)

# The disk fills up: first the folder's free space, then the database's own free pages
# and the room left in the favourites' pages (rows of another user, ever smaller, until
# even an empty one finds no page).
dd if=/dev/zero of="$FB_DADOS/enche" bs=64k > /dev/null 2>&1
df -k "$FB_DADOS" | tail -1 | awk '{exit $4 > 64}' || falha "o disco do servidor não encheu"
cat > "$dir/enche.sql" <<'SQL'
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE U INTEGER;
  DECLARE I INTEGER = 0;
  DECLARE N INTEGER = 500;
  DECLARE CHEIO SMALLINT;
BEGIN
  SELECT FIRST 1 BDCODUSU FROM TUSUARIO WHERE BDNOMUSU <> 'demo' ORDER BY BDCODUSU INTO :U;
  WHILE (N >= 0) DO BEGIN
    CHEIO = 0;
    WHILE (CHEIO = 0) DO BEGIN
      I = I + 1;
      BEGIN
        INSERT INTO TUSUARIO_FAVORITOS (BDCODUSU, BDCLASSETELA, BDCAPTION, BDCAMINHO, BDCODSIS, BDINDICE)
          VALUES (:U, 'enche' || :I, '', LPAD('', :N, 'x'), 0, :I);
        WHEN ANY DO CHEIO = 1;
      END
    END
    N = N - 50;
  END
END^
SET TERM ; ^
COMMIT;
SQL
sql < "$dir/enche.sql" > "$dir/enche.txt" 2>&1 || falha "enchimento do banco falhou: $(cat "$dir/enche.txt")"
touch "$dir/cheio.pronto"
espera_estados 2 "o clique em Adicionar aos favoritos com o disco cheio"

grep -q $'Não foi possível gravar os favoritos. A alteração não foi feita.' "$dir/dialogos.txt" \
  || falha "o usuário não foi avisado de que o favorito não foi gravado"
grep -q 'O disco do servidor de banco de dados está cheio' "$dir/dialogos.txt" \
  || falha "o aviso não diz que o disco do servidor está cheio"
[ "$(favoritos)" = "$antes" ] || falha "favoritos mudaram apesar do erro: $(favoritos)"
kill -0 "$pid" 2>/dev/null || falha "o sistema terminou com o disco cheio"

# Space again: the same click stores the favourite.
rm -f "$FB_DADOS/enche"
touch "$dir/livre.pronto"
espera_estados 3 "o clique em Adicionar aos favoritos com espaço"
timeout -k 1 60 tail --pid="$pid" -f /dev/null || falha "o sistema não terminou"
wait "$vigia"; codigo=$?
pid=""
[ "$codigo" = 0 ] || falha "código de saída $codigo, esperado 0"
printf '%s\n' "$antes" frPlanoContas_Modelo | sort > "$dir/esperado.txt"
favoritos | sort | diff "$dir/esperado.txt" - > "$dir/diferenca.txt" \
  || falha "o favorito não foi gravado depois de liberado o espaço: $(cat "$dir/diferenca.txt")"
[ "$(grep -c 'Não foi possível gravar' "$dir/dialogos.txt")" = 2 ] \
  || falha "esperado um único aviso de gravação (mostrado e respondido)"
grep -q 'perdeu conexão' "$dir/dialogos.txt" && falha "o disco cheio foi tratado como conexão perdida"
grep -q 'ExitCode' "$dir/eventos.log" 2>/dev/null && falha "o sistema encerrou por falha"
ISC_PASSWORD="$FB_SENHA" gfix -v -full -user SYSDBA "$banco" > "$dir/gfix.txt" 2>&1 || falha "gfix falhou: $(cat "$dir/gfix.txt")"
[ -s "$dir/gfix.txt" ] && falha "o banco tem erros depois do disco cheio: $(cat "$dir/gfix.txt")"
grep -q "$FB_SENHA" "$dir/dialogos.txt" "$dir/saida.txt" "$dir/eventos.log" 2>/dev/null && falha "a senha do servidor apareceu"
echo "ok [$caso]"
