#!/usr/bin/env bash
# What an installation copies from the build's "modulos" folder looks for libraries in its
# own folder only: every ELF file there carries no library path but $ORIGIN (none pointing
# into the build tree), and the launcher carries none at all and needs no library of that
# folder, so nothing of it is loaded before the launcher's check.
#   runpath.sh <pasta-modulos>
set -uo pipefail
modulos=$1
erros=0; vistos=0
for f in "$modulos"/*; do
  [ -f "$f" ] && [ ! -L "$f" ] || continue
  [ "$(head -c 4 "$f" | od -An -tx1 | tr -d ' \n')" = 7f454c46 ] || continue
  vistos=$((vistos + 1))
  nome=$(basename "$f")
  dinamica=$(readelf -d "$f") || { echo "$nome: readelf falhou"; erros=1; continue; }
  caminhos=$(sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p' <<<"$dinamica" | tr ':' '\n')
  while IFS= read -r p; do
    [ -z "$p" ] || [ "$p" = '$ORIGIN' ] || { echo "$nome: caminho de bibliotecas '$p'"; erros=1; }
  done <<<"$caminhos"
  if [ "$nome" = tavex ]; then
    [ -z "$caminhos" ] || { echo "tavex: o lançador tem caminho de bibliotecas: $caminhos"; erros=1; }
    while IFS= read -r lib; do
      [ ! -e "$modulos/$lib" ] || { echo "tavex: depende de $lib da pasta do programa"; erros=1; }
    done < <(sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' <<<"$dinamica")
  fi
done
[ "$vistos" -gt 0 ] || { echo "nenhum programa em $modulos"; exit 1; }
[ -f "$modulos/tavex" ] || { echo "lançador ausente em $modulos"; exit 1; }
exit $erros
