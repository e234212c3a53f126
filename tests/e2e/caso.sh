# The set-up the end-to-end scripts share; sourced as
#   . caso.sh <build> <fontes> <caso>
# It gives the case its own folder, `falha` (reports what the case left and fails),
# `instala` (a fresh installation in that folder), `ambiente` (automation, transcript,
# captures, event log and lock folder of the case) and `roda <segundos>` (the launcher,
# its output in saida.txt, its exit code in $codigo).
build=$1; fontes=$2; caso=$3
dir="$build/e2e/$caso"
rm -rf "$dir"; mkdir -p "$dir"
falha() {
  echo "FALHOU [$caso]: $*"; echo "--- transcrição:"; cat "$dir/dialogos.txt" 2>/dev/null
  echo "--- eventos:"; cat "$dir/eventos.log" 2>/dev/null; echo "--- log:"; tail -30 "$dir/modulos/Temp/Logs/tavex.log" 2>/dev/null
  echo "--- saída:"; tail -20 "$dir/saida.txt" 2>/dev/null; exit 1
}
instala() { "$fontes/scripts/cria-instalacao.sh" "$build" "$dir" "$@" || falha "instalação não criada"; }
ambiente() {
  export TAVEX_AUTOMACAO="$dir/roteiro.aut" TAVEX_TRANSCRICAO="$dir/dialogos.txt" TAVEX_CAPTURAS="$dir/capturas"
  export TAVEX_EVENTLOG="$dir/eventos.log" TAVEX_PASTA_TRAVAS="$dir/travas" QT_QPA_PLATFORM=offscreen
  unset FIREBIRD_LOCK FIREBIRD
}
roda() {
  timeout -k 5 "${1:-90}" "$dir/modulos/tavex" > "$dir/saida.txt" 2>&1
  codigo=$?
}
