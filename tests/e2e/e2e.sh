#!/usr/bin/env bash
# End-to-end cases: the real launcher on a throw-away installation of its own
# (own folder, database and lock folder), checked by what a person or an
# administrator sees: exit code, dialog transcript, event log, files.
#   e2e.sh <build> <fontes> <caso>
set -uo pipefail
build=$1; fontes=$2; caso=$3
dir="$build/e2e/$caso"
rm -rf "$dir"; mkdir -p "$dir"
falha() { echo "FALHOU [$caso]: $*"; echo "--- transcrição:"; cat "$dir/dialogos.txt" 2>/dev/null; echo "--- eventos:"; cat "$dir/eventos.log" 2>/dev/null; exit 1; }

opcoes=()
case $caso in
  sem_configuracao|configuracao_ok) opcoes+=(--sem-configuracao) ;;
  banco_ausente) opcoes+=(--sem-banco) ;;
esac
"$fontes/scripts/cria-instalacao.sh" "$build" "$dir" "${opcoes[@]}" || falha "instalação não criada"

cat > "$dir/roteiro.aut" <<'AUT'
form TfrSenhaUsuario preenche edUsuario=demo
form TfrSenhaUsuario preenche edSenha=demo
form TfrSenhaUsuario clica btOK
form TfrServerConficuration clica btCancelar
dialogo Deseja sair do sistema => Sim
encerra 300
AUT

case $caso in
  pasta_bloqueada) rm -rf "$dir/modulos/mon"; echo x > "$dir/modulos/mon" ;;
  ver_corrompido) head -c 3000 /dev/urandom > "$dir/modulos/tavex.ver" ;;
  con_corrompido) { head -c 2000 /dev/urandom; printf '\nHOST\n=\n'; } > "$dir/modulos/ServerConfiguration.con" ;;
  configuracao_ok) sed -i 's/clica btCancelar/preenche edServidor=local\nform TfrServerConficuration clica btOK/' "$dir/roteiro.aut" ;;
  senha_errada) sed -i 's/edSenha=demo/edSenha=errada/; s/clica btOK/clica btOK\nform TfrSenhaUsuario espera 300\nform TfrSenhaUsuario clica btCancelar/' "$dir/roteiro.aut" ;;
esac

export TAVEX_AUTOMACAO="$dir/roteiro.aut" TAVEX_TRANSCRICAO="$dir/dialogos.txt" TAVEX_CAPTURAS="$dir/capturas"
export TAVEX_EVENTLOG="$dir/eventos.log" TAVEX_PASTA_TRAVAS="$dir/travas" QT_QPA_PLATFORM=offscreen
unset FIREBIRD_LOCK
timeout 60 "$dir/modulos/tavex" > "$dir/saida.txt" 2>&1
codigo=$?
transcricao=$(cat "$dir/dialogos.txt" 2>/dev/null)
eventos=$(cat "$dir/eventos.log" 2>/dev/null)

case $caso in
  inicio|ver_corrompido|con_corrompido)
    [ $codigo = 0 ] || falha "código de saída $codigo, esperado 0"
    grep -q $'form\tTfrSenhaUsuario' <<<"$transcricao" || falha "a entrada não foi pedida"
    grep -q 'Deseja sair do sistema?' <<<"$transcricao" || falha "a saída não foi confirmada"
    [ -f "$dir/capturas/principal.png" ] || falha "a janela principal não foi mostrada"
    [ -z "$eventos" ] || falha "entrada inesperada no log de eventos" ;;
  sem_configuracao)
    [ $codigo = 0 ] || falha "código de saída $codigo, esperado 0"
    grep -q $'form\tTfrServerConficuration' <<<"$transcricao" || falha "o diálogo de configuração não apareceu"
    grep -q 'TfrSenhaUsuario' <<<"$transcricao" && falha "a entrada foi pedida"
    [ -f "$dir/capturas/principal.png" ] && falha "a janela principal foi mostrada"
    [ -f "$dir/modulos/ServerConfiguration.con" ] && falha "a configuração foi gravada após Cancelar"
    true ;;
  pasta_bloqueada)
    [ $codigo = 4 ] || falha "código de saída $codigo, esperado 4"
    grep -q 'Pastas afetadas: \\r\\n.*/mon' <<<"$transcricao" || falha "a mensagem não lista a pasta mon"
    grep -q $'Tavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\\\r\\\\rExitCode 4\\\\rVocê deve compartilhar' <<<"$eventos" \
      || falha "linha do log de eventos ausente"
    grep -q TfrSenhaUsuario <<<"$transcricao" && falha "a entrada foi pedida"
    true ;;
  configuracao_ok)
    [ $codigo = 0 ] || falha "código de saída $codigo, esperado 0"
    [ "$(head -n1 "$dir/modulos/ServerConfiguration.con")" = "HOST=local" ] || falha "configuração não gravada"
    [ -f "$dir/capturas/principal.png" ] || falha "a janela principal não foi mostrada" ;;
  banco_ausente)
    [ $codigo = 0 ] || falha "código de saída $codigo, esperado 0"
    grep -q 'Não foi possivel carregar o modulo de dados do sistema !\\rEntre em contato com o revendedor do sistema.\\rErro: O banco de dados não foi encontrado' <<<"$transcricao" \
      || falha "a falha do banco não foi explicada"
    grep -q TfrSenhaUsuario <<<"$transcricao" && falha "a entrada foi pedida"
    true ;;
  senha_errada)
    [ $codigo = 0 ] || falha "código de saída $codigo, esperado 0"
    [ -f "$dir/capturas/principal.png" ] && falha "entrou com senha errada"
    grep -q 'Acesso recusado para o usuário demo' "$dir/modulos/Temp/Logs/tavex.log" || falha "recusa não registrada"
    grep -rq 'errada' "$dir/modulos/Temp/Logs" "$dir/dialogos.txt" && falha "a senha apareceu em um log"
    true ;;
  *) falha "caso desconhecido" ;;
esac
echo "ok [$caso]"
