#!/usr/bin/env bash
# End-to-end: the office layout (scripts/escritorio-pastas.sh) keeps code out of the office
# members' reach. A second account of the office group (numeric ids, no new system user)
# can write the shared folders but can neither replace a plug-in or a base library, nor
# plant a file in the program folder, nor change the engine's root. The launcher refuses a
# plug-in that the group can write and the program folder of the old recipe, with its
# message and exit code 10; the shell refuses an engine root that the group can write; the
# laid-out installation starts and signs in.
#   escritorio_codigo.sh <build> <fontes> <caso>
set -uo pipefail
. "$(dirname "$0")/caso.sh" "$@"
[ "$(id -u)" = 0 ] || { echo "ignorado [$caso]: precisa de root"; exit 77; }
command -v setpriv >/dev/null || { echo "ignorado [$caso]: setpriv ausente"; exit 77; }
membro=4242; grupo=4243
como_membro() { setpriv --reuid=$membro --regid=$membro --groups=$grupo -- "$@"; }
m="$dir/modulos"

instala
# Signs in as the demo user and leaves (the server dialog, if it comes, is cancelled).
cp "$fontes/tests/e2e/entra_e_sai.aut" "$dir/roteiro.aut"
printf '\177ELF outro código\n' > "$dir/outro.so"
"$fontes/scripts/escritorio-pastas.sh" "$dir" $grupo >/dev/null || falha "o arranjo do escritório falhou"
# What the member's own runs write (transcript, event log, locks) lives in a folder of theirs.
membro_dir="$dir/membro"
mkdir -p "$membro_dir" && chown $membro:$membro "$membro_dir"

# --- the member writes the shared folders (the account really is in the group) ---
como_membro sh -c "echo x > '$m/TEMP/do-membro.txt' && echo x > '$m/Temp/Logs/do-membro.txt' && mkdir '$dir/servidor/lock/do-membro'" \
  || falha "o membro do grupo não escreve as pastas compartilhadas"

# --- and can change no code ---
retrato() { (cd "$dir" && find modulos -path modulos/TEMP -prune -o -path modulos/Temp -prune -o -print0 \
  | sort -z | xargs -0 stat -c '%n %U %G %a %s %Y %N' && sha256sum modulos/*.so modulos/tavex* modulos/firebird/firebird.conf); }
antes=$(retrato)
tentativas=(
  "cp '$dir/outro.so' '$m/libFolha.so'"                                  # overwrite a plug-in
  ": > '$m/libFolha.so'"
  "mv '$m/libSuiteConnection.so' '$m/libSuiteConnection.so.velha'"       # rename a base library
  "rm -f '$m/libSuiteConnection.so'"
  "cp '$dir/outro.so' '$m/libSuiteConnection.so'"                        # replace it
  "cp '$dir/outro.so' '$m/libPlantada.so'"                               # plant a file
  "ln -s '$dir/outro.so' '$m/libPlantada.so'"
  "mkdir '$m/platforms'"
  "cp '$dir/outro.so' '$m/tavex-relatorio'"
  "mv '$m/firebird/intl' '$m/firebird/intl.velha'"                       # the engine's root
  "ln -sfn '$membro_dir' '$m/firebird/intl'"
  "echo 'ServerMode = Super' >> '$m/firebird/firebird.conf'"
  "cp '$dir/outro.so' '$m/firebird/firebird.conf'"
  "cp '$dir/outro.so' '$m/firebird/intl/libfbintl.so'"
  "mv '$m/firebird' '$m/firebird.velha'"
  "mv '$m' '$dir/modulos.velha'"                                         # the whole program folder
  "cp '$dir/outro.so' '$m/dll/DllPadroes.rcc'"                           # a picture bundle
  "mv '$m/dll/DllPadroes.rcc' '$m/dll/velha.rcc'"
  "rm -f '$m/dll/wallpaper.rcc'"
)
for t in "${tentativas[@]}"; do
  como_membro sh -c "$t" 2>/dev/null && falha "o membro conseguiu: $t"
done
depois=$(retrato)
[ "$antes" = "$depois" ] || falha "a pasta dos programas mudou: $(diff <(echo "$antes") <(echo "$depois") | head -5)"

# --- refusals, seen by a member who starts the shell ---
roda_membro() {
  rm -rf "$membro_dir"/*
  como_membro env HOME="$membro_dir" TAVEX_AUTOMACAO="$dir/roteiro.aut" TAVEX_TRANSCRICAO="$membro_dir/dialogos.txt" \
    TAVEX_CAPTURAS="$membro_dir/capturas" TAVEX_EVENTLOG="$membro_dir/eventos.log" TAVEX_PASTA_TRAVAS="$membro_dir/travas" \
    QT_QPA_PLATFORM=offscreen timeout -k 5 60 "$m/tavex" > "$dir/saida.txt" 2>&1
  codigo=$?
}
recusa() { # <what the message must name>
  [ "$codigo" = 10 ] || falha "código de saída $codigo, esperado 10 ($1)"
  grep -qF -- "O sistema não será iniciado: os arquivos de programa podem ter sido alterados por outro usuário." "$dir/saida.txt" \
    || falha "a recusa não foi explicada na saída de erros"
  grep -qF -- "$1" "$dir/saida.txt" || falha "a mensagem não nomeia: $1"
  grep -qF -- $'Tavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode 10\\rO sistema não será iniciado' "$membro_dir/eventos.log" \
    || falha "linha ExitCode 10 ausente do log de eventos"
  [ ! -e "$membro_dir/dialogos.txt" ] || falha "a suíte foi carregada antes da recusa"
}
chmod g+w "$m/libFolha.so"
roda_membro
recusa "o arquivo $m/libFolha.so pode ser alterado pelo grupo"
chmod g-w "$m/libFolha.so"

# The old office recipe: the whole program folder writable by the group.
chgrp -R $grupo "$m"
chmod -R u+rwX,g+rwX,o-w "$m"
find "$m" -type d -exec chmod g+s {} +
roda_membro
recusa "a pasta $m pode ser alterada pelo grupo"
"$fontes/scripts/escritorio-pastas.sh" "$dir" $grupo >/dev/null || falha "o arranjo do escritório falhou"

# --- the engine's root that the group could change is not used ---
ambiente
chmod g+w "$m/firebird/firebird.conf"
roda 60
[ "$codigo" = 10 ] || falha "código de saída $codigo com a raiz do Firebird alterável, esperado 10"
grep -qF "A pasta do Firebird $m/firebird não será usada: o arquivo $m/firebird/firebird.conf pode ser alterado pelo grupo" \
  "$dir/dialogos.txt" || falha "a recusa da raiz do Firebird não foi explicada"
[ -f "$dir/capturas/principal.png" ] && falha "o sistema seguiu com a raiz recusada"
chmod g-w "$m/firebird/firebird.conf"

# --- the laid-out installation starts, loads its libraries and signs in ---
rm -rf "$dir/dialogos.txt" "$dir/capturas" "$dir/eventos.log"
roda 90
[ "$codigo" = 0 ] || falha "código de saída $codigo no arranjo do escritório, esperado 0"
grep -q $'form\tTfrSenhaUsuario' "$dir/dialogos.txt" || falha "a entrada não foi pedida"
grep -q 'Deseja sair do sistema?' "$dir/dialogos.txt" || falha "a saída não foi confirmada"
[ -f "$dir/capturas/principal.png" ] || falha "a janela principal não foi mostrada"
echo "ok [$caso]"
