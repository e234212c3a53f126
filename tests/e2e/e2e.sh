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

# Signs in as the demo user and leaves (the server dialog, if it comes, is cancelled).
cp "$fontes/tests/e2e/entra_e_sai.aut" "$dir/roteiro.aut"

# Changes the installation's database before the start.
sql() { printf '%s;\ncommit;\n' "$1" | FIREBIRD="$dir/modulos/firebird" FIREBIRD_LOCK="$dir/servidor/lock" isql-fb -q -user SYSDBA "$dir/servidor/TAVEX.FDB" \
          || falha "SQL de preparo falhou"; }
sql_valor() { printf 'set heading off;\n%s;\n' "$1" | FIREBIRD="$dir/modulos/firebird" FIREBIRD_LOCK="$dir/servidor/lock" \
                isql-fb -q -user SYSDBA "$dir/servidor/TAVEX.FDB" | tr -d ' \n'; }
param() { sql "UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORINT, BDVALORSTR, BDVALORDAT) VALUES ($1) MATCHING (BDPARAM)"; }

case $caso in
  backup_corrompido) param "'BACKUPCORROMPIDO', 1, 'o suporte técnico.', DATEADD(-3 DAY TO CURRENT_TIMESTAMP)" ;;
  backup_abort) param "'BACKUPCORROMPIDO', 0, '<b>Backup</b> bloqueado <abort>', NULL" ;;
  versao_banco) param "'VERSAOEXE', NULL, '0.0.1', NULL" ;;
  mensagem_fechar) param "'MENSAGENSINICIALIZACAO', NULL, '[{\"informacao\":\"Primeira mensagem\"},7,{\"fechar\":true},{\"informacao\":\"Nunca mostrada\"}]', NULL" ;;
  segunda_instancia)
    # Another copy of the same user is still loading: its lock is held by a live process.
    mkdir -p "$dir/travas"; sleep 60 & dono=$!
    printf '%s\nsleep\n%s\n' "$dono" "$(hostname)" > "$dir/travas/$(id -un)_MutexTavex.lock"
    printf 'dialogo O sistema está sendo carregado neste terminal => -\n' >> "$dir/roteiro.aut" ;;
  trava_orfa)
    # A copy that died while loading left its lock behind.
    mkdir -p "$dir/travas"
    printf '999999\ntavex\n%s\n' "$(hostname)" > "$dir/travas/$(id -un)_MutexTavex.lock" ;;
  pasta_bloqueada) rm -rf "$dir/modulos/mon"; echo x > "$dir/modulos/mon" ;;
  biblioteca_ausente) rm -f "$dir/modulos/libTavexPrincipal.so" ;;
  trava_sem_gravacao) echo x > "$dir/travas" ;; # the lock folder cannot be made
  ver_corrompido) head -c 3000 /dev/urandom > "$dir/modulos/tavex.ver" ;;
  # A FIFO in place of a configuration file reads as a damaged file at once: never a wait.
  ver_fifo|edicao_fifo|pacotes_fifo)
    arquivo=$(case $caso in ver_fifo) echo tavex.ver ;; edicao_fifo) echo edicao.ini ;; *) echo pacotes.ini ;; esac)
    rm -f "$dir/modulos/$arquivo"; mkfifo "$dir/modulos/$arquivo" ;;
  con_fifo) rm -f "$dir/modulos/ServerConfiguration.con"; mkfifo "$dir/modulos/ServerConfiguration.con" ;;
  con_corrompido|con_corrompido_gravado)
    { head -c 2000 /dev/urandom; printf '\nHOST\n=\n'; } > "$dir/modulos/ServerConfiguration.con"
    cp "$dir/modulos/ServerConfiguration.con" "$dir/con_original"
    [ $caso = con_corrompido_gravado ] && \
      sed -i 's/clica btCancelar/preenche edServidor=local\nform TfrServerConficuration clica btOK/' "$dir/roteiro.aut" ;;
  esquema_falha)
    # A database of version 1 that already holds the columns the next script adds.
    sql "DELETE FROM TSCHEMA_VERSAO WHERE BDVERSAO >= 2" ;;
  configuracao_ok) sed -i 's/clica btCancelar/preenche edServidor=local\nform TfrServerConficuration clica btOK/' "$dir/roteiro.aut" ;;
  troca_sistemas)
    # A day's road: Ctrl+1 and the pop-up change system, a screen opens from the menu,
    # Ctrl+Alt opens the module picker, and the user changes to the payroll clerk, who
    # opens the employees and is refused the company register, in the menu and by the loader.
    cat >> "$dir/roteiro.aut" <<'PASSOS'
form TfrSenhaUsuario#2 preenche edUsuario=restrito
form TfrSenhaUsuario#2 preenche edSenha=restrito123
form TfrSenhaUsuario#2 clica btOK
estado
tecla Ctrl+1
estado
sistema tavex_folha
estado
tecla Ctrl+2
aciona frPlanoContas_
tecla Ctrl+Alt
estado
botao barra_login
estado
aciona frCadFuncionario_
aciona frCadEmpresa_TEMPRESAS__CAD
abre TfrCadEmpresa
dialogo permissão para acessar esta tela => OK
PASSOS
    sed -i 's/^encerra 300$/encerra 600/' "$dir/roteiro.aut" ;;
  seletor_sair)
    # Esc in the work area opens the module picker on "SAIR"; Enter there leaves the
    # program at once, the picker's choice being the answer.
    cat >> "$dir/roteiro.aut" <<'PASSOS'
tecla Esc
captura seletor
tecla Return
PASSOS
    ;;
  senha_errada) sed -i 's/edSenha=demo/edSenha=errada/; s/clica btOK/clica btOK\nform TfrSenhaUsuario espera 300\nform TfrSenhaUsuario clica btCancelar/' "$dir/roteiro.aut" ;;
esac

export TAVEX_AUTOMACAO="$dir/roteiro.aut" TAVEX_TRANSCRICAO="$dir/dialogos.txt" TAVEX_CAPTURAS="$dir/capturas"
export TAVEX_EVENTLOG="$dir/eventos.log" TAVEX_PASTA_TRAVAS="$dir/travas" QT_QPA_PLATFORM=offscreen
unset FIREBIRD_LOCK FIREBIRD
if [ $caso = dois_shells ]; then
  # A first shell of the same user signs in and stays open while the second one starts.
  sed 's/^encerra 300$/encerra 25000/' "$dir/roteiro.aut" > "$dir/roteiro1.aut"
  TAVEX_AUTOMACAO="$dir/roteiro1.aut" TAVEX_TRANSCRICAO="$dir/dialogos1.txt" TAVEX_CAPTURAS="$dir/capturas1" \
    TAVEX_EVENTLOG="$dir/eventos1.log" timeout 90 "$dir/modulos/tavex" > "$dir/saida1.txt" 2>&1 &
  primeiro=$!
  for _ in $(seq 1 200); do [ -f "$dir/capturas1/principal.png" ] && break; sleep 0.2; done
  [ -f "$dir/capturas1/principal.png" ] || falha "o primeiro shell não entrou: $(cat "$dir/saida1.txt")"
  # Written while the first shell holds the database; the second shell must read it.
  param "'MENSAGENSINICIALIZACAO', NULL, '[{\"informacao\":\"Escrito com o primeiro aberto\"}]', NULL"
  printf 'dialogo Escrito com o primeiro aberto => OK\n' >> "$dir/roteiro.aut"
fi
timeout 60 "$dir/modulos/tavex" > "$dir/saida.txt" 2>&1
codigo=$?
transcricao=$(cat "$dir/dialogos.txt" 2>/dev/null)
eventos=$(cat "$dir/eventos.log" 2>/dev/null)

[ -n "${dono:-}" ] && kill "$dono" 2>/dev/null

fatal() { # <code> <text in the transcript> <text of the event-log line>
  [ $codigo = "$1" ] || falha "código de saída $codigo, esperado $1"
  grep -qF -- "$2" <<<"$transcricao" || falha "a mensagem não apareceu: $2"
  grep -qF -- $'ADVERTENCIA\t'"TAVEX.EXE foi encerrado\\r\\rExitCode $1\\r$3" <<<"$eventos" || falha "linha do log de eventos ausente"
  [ -f "$dir/capturas/principal.png" ] && falha "o sistema seguiu depois do erro"
  true
}

case $caso in
  backup_corrompido)
    fatal 7 "Ocorreu um problema durante o processo de manutenção da base. Favor entrar em contato com o suporte técnico." \
      "Ocorreu um problema durante o processo de manutenção da base." ;;
  backup_abort) fatal 8 "Backup bloqueado " "Backup bloqueado " ;;
  versao_banco)
    fatal 9 "Você está rodando o Tavex com uma versão antiga do banco de dados. Atualize o sistema e tente novamente." \
      "Você está rodando o Tavex com uma versão antiga" ;;
  mensagem_fechar)
    [ $codigo = 31 ] || falha "código de saída $codigo, esperado 31"
    grep -q 'Primeira mensagem' <<<"$transcricao" || falha "a primeira mensagem não apareceu"
    grep -q 'Nunca mostrada' <<<"$transcricao" && falha "mensagem depois de fechar foi mostrada"
    [ -z "$eventos" ] || falha "o código 31 não deixa entrada no log de eventos"
    true ;;
  segunda_instancia)
    [ $codigo = 0 ] || falha "código de saída $codigo, esperado 0"
    grep -q 'O sistema está sendo carregado neste terminal. Por favor, aguarde um momento para tentar abrir uma nova instância.' \
      <<<"$transcricao" || falha "o aviso não foi mostrado"
    grep -q TfrSenhaUsuario <<<"$transcricao" && falha "a segunda cópia seguiu adiante"
    true ;;
  con_corrompido)
    [ $codigo = 0 ] || falha "código de saída $codigo, esperado 0"
    grep -q $'form\tTfrServerConficuration' <<<"$transcricao" || falha "o diálogo de configuração não apareceu"
    grep -q 'TfrSenhaUsuario' <<<"$transcricao" && falha "a entrada foi pedida com a configuração danificada"
    [ -f "$dir/capturas/principal.png" ] && falha "a janela principal foi mostrada"
    cmp -s "$dir/con_original" "$dir/modulos/ServerConfiguration.con" || falha "Cancelar alterou o arquivo"
    grep -q 'Configuração do servidor ilegível' "$dir/modulos/Temp/Logs/tavex.log" || falha "o arquivo ilegível não foi registrado"
    true ;;
  con_fifo)
    [ $codigo = 0 ] || falha "código de saída $codigo, esperado 0 (124: o shell esperou pelo FIFO)"
    grep -q $'form\tTfrServerConficuration' <<<"$transcricao" || falha "o diálogo de configuração não apareceu"
    grep -q 'TfrSenhaUsuario' <<<"$transcricao" && falha "a entrada foi pedida com a configuração danificada"
    [ -p "$dir/modulos/ServerConfiguration.con" ] || falha "Cancelar alterou o arquivo"
    grep -q 'Configuração do servidor ilegível' "$dir/modulos/Temp/Logs/tavex.log" || falha "o arquivo ilegível não foi registrado"
    true ;;
  con_corrompido_gravado)
    [ $codigo = 0 ] || falha "código de saída $codigo, esperado 0"
    grep -q $'form\tTfrServerConficuration' <<<"$transcricao" || falha "o diálogo de configuração não apareceu"
    [ "$(cat "$dir/modulos/ServerConfiguration.con")" = "HOST=local" ] || falha "o arquivo danificado não foi substituído"
    [ -f "$dir/capturas/principal.png" ] || falha "a janela principal não foi mostrada" ;;
  esquema_falha)
    [ $codigo = 10 ] || falha "código de saída $codigo, esperado 10"
    grep -q 'Houve um erro ao inicializar o sistema (FormCreate) e portanto este será finalizado.\\rErro: Falha ao atualizar o banco de dados (script 0002_relatorios.sql): ' <<<"$transcricao" \
      || falha "a falha da atualização não foi explicada"
    grep -q 'BDCODSIS' <<<"$transcricao" || falha "o erro do banco não foi mostrado"
    grep -q $'ADVERTENCIA\tTAVEX.EXE foi encerrado\\\\r\\\\rExitCode 10\\\\r' <<<"$eventos" || falha "linha do log de eventos ausente"
    grep -q TfrSenhaUsuario <<<"$transcricao" && falha "a entrada foi pedida"
    [ "$(sql_valor "SELECT COUNT(*) FROM TSCHEMA_VERSAO WHERE BDVERSAO = 2")" = 0 ] || falha "a versão foi registrada"
    true ;;
  dois_shells)
    [ $codigo = 0 ] || falha "código de saída $codigo do segundo shell, esperado 0: $(cat "$dir/saida.txt")"
    [ -f "$dir/capturas/principal.png" ] || falha "o segundo shell não entrou: $(cat "$dir/saida.txt")"
    kill -0 "$primeiro" 2>/dev/null || falha "o primeiro shell não estava aberto junto com o segundo"
    grep -q 'Escrito com o primeiro aberto' <<<"$transcricao" || falha "o segundo shell não leu o que foi gravado"
    wait "$primeiro"; c1=$?
    [ $c1 = 0 ] || falha "código de saída $c1 do primeiro shell: $(cat "$dir/saida1.txt")"
    grep -q 'Deseja sair do sistema?' "$dir/dialogos1.txt" || falha "o primeiro shell não saiu em ordem"
    [ -z "$eventos" ] || falha "entrada inesperada no log de eventos" ;;
  trava_orfa|inicio|ver_corrompido|ver_fifo|edicao_fifo|pacotes_fifo)
    [ $codigo = 0 ] || falha "código de saída $codigo, esperado 0"
    grep -q $'form\tTfrSenhaUsuario' <<<"$transcricao" || falha "a entrada não foi pedida"
    grep -q 'Deseja sair do sistema?' <<<"$transcricao" || falha "a saída não foi confirmada"
    [ -f "$dir/capturas/principal.png" ] || falha "a janela principal não foi mostrada"
    for etapa in 'Janela principal' 'Conexão' 'Pacotes base' 'Entrada' 'Primeiro sistema'; do
      grep -q "Tempo de início - $etapa: [0-9]* ms" "$dir/modulos/Temp/Logs/tavex.log" \
        || falha "tempo de início de '$etapa' ausente do log"
    done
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
  biblioteca_ausente)
    # The launcher's own end: nothing of the suite (its dialogs) is loaded, the message goes
    # to standard error.
    grep -qF "Não foi possível carregar a biblioteca principal do sistema." "$dir/saida.txt" \
      || falha "a mensagem não saiu na saída de erros"
    fatal 10 "" "Não foi possível carregar a biblioteca principal do sistema.\\r" ;;
  trava_sem_gravacao)
    fatal 10 "Não foi possível gravar a trava de inicialização do sistema: a pasta $dir/travas não pôde ser criada" \
      "Não foi possível gravar a trava de inicialização do sistema"
    grep -q 'sendo carregado' <<<"$transcricao" && falha "contado como outra cópia carregando"
    grep -q TfrSenhaUsuario <<<"$transcricao" && falha "a entrada foi pedida"
    true ;;
  banco_ausente)
    [ $codigo = 10 ] || falha "código de saída $codigo, esperado 10"
    grep -q 'Houve um erro ao inicializar o sistema (FormCreate) e portanto este será finalizado.\\rErro: O banco de dados não foi encontrado' <<<"$transcricao" \
      || falha "a falha do banco não foi explicada"
    grep -q $'ADVERTENCIA\tTAVEX.EXE foi encerrado\\\\r\\\\rExitCode 10\\\\r$' <<<"$eventos" || falha "linha do log de eventos ausente"
    grep -q TfrSenhaUsuario <<<"$transcricao" && falha "a entrada foi pedida"
    true ;;
  senha_errada)
    [ $codigo = 0 ] || falha "código de saída $codigo, esperado 0"
    [ -f "$dir/capturas/principal.png" ] && falha "entrou com senha errada"
    grep -q 'Acesso recusado na tela de entrada' "$dir/modulos/Temp/Logs/tavex.log" || falha "recusa não registrada"
    grep -q 'Acesso recusado.*demo' "$dir/modulos/Temp/Logs/tavex.log" && falha "o nome digitado apareceu no log"
    grep -rq 'errada' "$dir/modulos/Temp/Logs" "$dir/dialogos.txt" && falha "a senha apareceu em um log"
    true ;;
  troca_sistemas)
    [ $codigo = 0 ] || falha "código de saída $codigo, esperado 0"
    mapfile -t estados < <(grep $'^estado\t' <<<"$transcricao")
    [ ${#estados[@]} = 5 ] || falha "esperados 5 estados, vieram ${#estados[@]}"
    grep -q $'\t[^\t]*CONTÁBIL[^\t]*\tUsuário: demo\t' <<<"${estados[0]}" || falha "não entrou na contabilidade: ${estados[0]}"
    grep -q 'FISCAL' <<<"${estados[1]}" || falha "Ctrl+1 não abriu o fiscal: ${estados[1]}"
    grep -q 'FOLHA' <<<"${estados[2]}" || falha "o menu de sistemas não abriu a folha: ${estados[2]}"
    grep -q $'CONTÁBIL.*\tfrSelecionaModulo\t' <<<"${estados[3]}" || falha "Ctrl+Alt não abriu o seletor: ${estados[3]}"
    grep -q $'FOLHA[^\t]*\tUsuário: restrito\t' <<<"${estados[4]}" || falha "a troca de usuário falhou: ${estados[4]}"
    [ "$(grep -c $'^form\tTfrSenhaUsuario' <<<"$transcricao")" = 2 ] || falha "a entrada não foi pedida duas vezes"
    [ -f "$dir/capturas/TfrPlanoContas.png" ] || falha "a tela do menu não abriu"
    [ -f "$dir/capturas/TfrCadFuncionario.png" ] || falha "o auxiliar não abriu a tela de funcionários"
    [ -f "$dir/capturas/TfrCadEmpresa.png" ] && falha "o auxiliar abriu o cadastro de empresas"
    grep -qF 'Você não tem permissão para acessar esta tela.' <<<"$transcricao" || falha "a recusa não foi mostrada"
    [ -z "$eventos" ] || falha "entrada inesperada no log de eventos" ;;
  seletor_sair)
    [ $codigo = 0 ] || falha "código de saída $codigo, esperado 0: $(cat "$dir/saida.txt")"
    [ -f "$dir/capturas/seletor.png" ] || falha "os passos depois da entrada não rodaram"
    grep -q 'Deseja sair do sistema?' <<<"$transcricao" && falha "a saída pelo seletor foi perguntada de novo"
    [ -z "$eventos" ] || falha "entrada inesperada no log de eventos" ;;
  *) falha "caso desconhecido" ;;
esac
echo "ok [$caso]"
