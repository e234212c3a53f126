#!/usr/bin/env bash
# Runs a command inside a D-Bus session of its own with a real Secret Service in it
# (gnome-keyring's daemon, its login keyring made and unlocked with a throw-away password),
# so the secret store is the one a desk has. Home and data folders are the run's own, in a
# temporary folder removed at the end; the command's exit code is the script's.
#   cofre.sh <comando> [argumentos...]
set -uo pipefail
for p in dbus-run-session gnome-keyring-daemon; do
  command -v $p >/dev/null || { echo "cofre.sh: falta $p (scripts/dependencias.sh o instala)" >&2; exit 1; }
done
base=$(mktemp -d "${TMPDIR:-/tmp}/tavex-cofre-XXXXXX") || exit 1
trap 'rm -rf "$base"' EXIT
mkdir -p "$base/home" "$base/dados" "$base/execucao"
chmod 700 "$base/execucao"
# The session's services (the keyring started on demand included) inherit these.
export HOME="$base/home" XDG_DATA_HOME="$base/dados" XDG_RUNTIME_DIR="$base/execucao" XDG_CACHE_HOME="$base/home/.cache"
export TAVEX_TESTE_COFRE=1
dbus-run-session -- bash -c '
  printf "%s" teste | gnome-keyring-daemon --unlock --components=secrets >/dev/null || { echo "cofre.sh: gnome-keyring-daemon não iniciou" >&2; exit 1; }
  "$@"
' cofre "$@"
