#!/usr/bin/env bash
# Lays out an installation from a build: <destino>/modulos (programs, libraries,
# configuration, the embedded engine's root "firebird") and <destino>/servidor (the
# embedded database, demo data).
#   scripts/cria-instalacao.sh <pasta-build> <destino> [--sem-configuracao] [--sem-banco]
#                              [--servico-web <endereço>]
# --servico-web writes the address of the web SQL service into edicao.ini ([Web] ServicoSQL).
set -euo pipefail
build=$(cd "$1" && pwd); destino=$2; shift 2
sem_config=0; sem_banco=0; servico_web=
while [ $# -gt 0 ]; do
  case $1 in
    --sem-configuracao) sem_config=1 ;;
    --sem-banco) sem_banco=1 ;;
    --servico-web) servico_web=${2:?"--servico-web pede um endereço"}; shift ;;
  esac
  shift
done
raiz=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$destino/modulos" "$destino/servidor"
cp -a "$build/modulos/." "$destino/modulos/"
rm -f "$destino/modulos/tavex-banco" "$destino/modulos/tavex-web"
# Code that the group could write is refused by the launcher: a build made with a umask of
# 002 leaves its programs and libraries group-writable.
find "$destino/modulos" -maxdepth 1 \( -type f -o -type d \) -exec chmod go-w {} +
# The embedded engine's root lives with the programs (modulos/firebird), made here, so that
# the shell never has to make it in a folder its users cannot write.
"$build/modulos/tavex-banco" raiz "$destino/modulos" >/dev/null
[ $sem_config = 1 ] || printf 'HOST=local\n' > "$destino/modulos/ServerConfiguration.con"
# The demo's help centre (the FAQ links of the demo data point under it).
[ $sem_config = 1 ] || printf '[Edicao]\nSiteCliente=http://localhost:8088/ajuda\n' > "$destino/modulos/edicao.ini"
# The maker's pages of the links pop-up and the WhatsApp host: harmless local examples.
if [ $sem_config = 0 ]; then
  {
    printf '[Links]\n'
    for par in Site=site Instagram=instagram Facebook=facebook YouTube=youtube LinkedIn=linkedin Blog=blog \
               TikTok=tiktok X=x SiteSistema=produto SiteSistemaNovoVisual=produto-novo \
               LinkedInSistema=produto-linkedin PortalTelvo=telvo Eventos=eventos WhatsApp=whatsapp; do
      printf '%s=http://localhost:8088/links/%s\n' "${par%%=*}" "${par#*=}"
    done
  } >> "$destino/modulos/edicao.ini"
fi
if [ $sem_config = 0 ] && [ -n "$servico_web" ]; then
  printf '[Web]\nServicoSQL=%s\n' "$servico_web" >> "$destino/modulos/edicao.ini"
fi
# The demo web service's banner, in the folder beside its database.
if [ -d "$build/web/banners" ]; then
  mkdir -p "$destino/web/banners"
  cp -a "$build/web/banners/." "$destino/web/banners/"
  [ -f "$destino/web/banners/banner.link" ] || printf 'http://localhost:8088/ajuda/cursos\n' > "$destino/web/banners/banner.link"
fi
printf '[Version]\nVersion=2026.12\nBranch=estavel\n[VersionOld]\nVersionOld=2026.12\n' > "$destino/modulos/tavex.ver"
if [ $sem_banco = 0 ]; then
  banco="$destino/servidor/TAVEX.FDB"
  rm -f "$banco"
  # tavex-banco makes the engine's lock folder beside the database.
  "$build/modulos/tavex-banco" cria "$banco" >/dev/null
  "$build/modulos/tavex-banco" semeia "$banco" "$raiz/modules/menus" >/dev/null
fi
