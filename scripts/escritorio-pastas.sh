#!/usr/bin/env bash
# Lays an installation out for an office, as root: code and configuration belong to root and
# nobody else can write them; the folders the office shares belong to its group.
#   sudo scripts/escritorio-pastas.sh <instalação> <grupo>
# <instalação> is a folder made by scripts/cria-instalacao.sh (or servidor-escritorio.sh
# estacao); <grupo> the office group, by name or number.
#   <inst>, <inst>/modulos, its files, modulos/firebird   root, folders 0755, files 0644
#                                                         (programs 0755), no group write
#   modulos/{Ajuda,ARQINI,dll,LOCALES,modelos,mon,SCHEMAS,TEMP,TEMP/Mirant,Temp/Logs,excecoes},
#   <inst>/servidor and servidor/lock                     root:<grupo>, 2770, files 0660
#   modulos/dll                                            root:<grupo>, 3770 (sticky), its
#                                                         bundles root's, 0644
set -euo pipefail
erro() { echo "escritorio-pastas: $*" >&2; exit 1; }
[ $# = 2 ] || erro "uso: escritorio-pastas.sh <instalação> <grupo>"
[ "$(id -u)" = 0 ] || erro "rode como root: as pastas de programas passam a ser de root"
inst=$(cd "$1" && pwd) || erro "instalação não encontrada: $1"
grupo=$2
getent group "$grupo" >/dev/null || [[ $grupo =~ ^[0-9]+$ ]] || erro "grupo desconhecido: $grupo"
modulos=$inst/modulos
[ -x "$modulos/tavex" ] || erro "não é uma instalação (falta modulos/tavex): $inst"
[ -f "$modulos/firebird/firebird.conf" ] || erro "falta a raiz do Firebird $modulos/firebird (tavex-banco raiz $modulos)"

compartilhadas=(Ajuda ARQINI dll LOCALES modelos mon SCHEMAS TEMP TEMP/Mirant Temp/Logs excecoes)

# Code and configuration: root's, writable by root only. A link is left as it is (its
# target is checked by the shell where it is loaded).
chown -R --no-dereference root:root "$inst"
chmod u+rwx,go-w,go+rx "$inst"
find "$modulos" \( -type d -o -type f \) -exec chmod u+rw,go-w,go+rX {} +
for p in "${compartilhadas[@]}"; do mkdir -p "$modulos/$p"; done
chmod 0755 "$modulos/Temp"

# The shared folders: the office group writes them, new entries keep the group (setgid),
# files are read and written by the group only.
partilha() {
  chgrp -R --no-dereference "$grupo" "$1"
  find "$1" -type d -exec chmod 2770 {} +
  find "$1" -type f -exec chmod 0660 {} +
}
for p in "${compartilhadas[@]}"; do partilha "$modulos/$p"; done
# The picture bundles are the installation's: root's, read-only, in a sticky folder where no
# member can rename, replace or delete a file of someone else (the shell opens only such).
find "$modulos/dll" -type f -exec chown root:root {} + -exec chmod 0644 {} +
chmod 3770 "$modulos/dll"
mkdir -p "$inst/servidor/lock"
partilha "$inst/servidor"
echo "instalação $inst preparada para o grupo $grupo"
