#!/usr/bin/env bash
# End-to-end: the notices' query fails at every turn (the broadcasts' table lost a column
# the notice reads) while the demo user has pending work. The failure is written to the
# log once, not at every tick, and the pending-work button keeps blinking; the shell then
# leaves through the ordinary question with exit code 0.
#   tique_falha.sh <build> <fontes> <caso>
set -uo pipefail
. "$(dirname "$0")/caso.sh" "$@"
instala
printf 'ALTER TABLE TPODCASTS ALTER COLUMN BDLINK TO BDLINK_ANTIGO;\ncommit;\n' \
  | FIREBIRD="$dir/modulos/firebird" FIREBIRD_LOCK="$dir/servidor/lock" \
    isql-fb -q -user SYSDBA "$dir/servidor/TAVEX.FDB" || falha "a tabela das transmissões não foi alterada"
{
  printf 'form TfrSenhaUsuario preenche edUsuario=demo\nform TfrSenhaUsuario preenche edSenha=demo\n'
  printf 'form TfrSenhaUsuario clica btOK\ndialogo Push QTX => ok\ndialogo ficar pendente => OK\n'
  # The button's state once a second for 20 s: the checks of the first ticks light it.
  for n in $(seq 20); do printf 'pendencias\nespera 1000\n'; done
  printf 'dialogo Deseja sair do sistema => Sim\nencerra 26000\n'
} > "$dir/roteiro.aut"

ambiente
roda 90
[ "$codigo" = 0 ] || falha "código de saída $codigo, esperado 0"
log="$dir/modulos/Temp/Logs/tavex.log"
falhas=$(grep -c 'A verificação de pendências "avisos" falhou' "$log" 2>/dev/null)
[ "${falhas:-0}" = 1 ] || falha "a falha dos avisos foi registrada ${falhas:-0} vezes no log, esperada 1"
grep $'^pendencias\t' "$dir/dialogos.txt" > "$dir/pendencias.txt"
[ "$(wc -l < "$dir/pendencias.txt")" -ge 15 ] || falha "o estado do botão não foi registrado"
grep -q $'\tpisca\t' "$dir/pendencias.txt" || falha "o botão não piscou"
# Blinking: the last seconds still show both pictures.
imagens=$(tail -8 "$dir/pendencias.txt" | cut -f2 | sort -u | wc -l)
[ "$imagens" -ge 2 ] || falha "o botão parou de piscar: $(tail -8 "$dir/pendencias.txt" | cut -f2 | sort -u | tr '\n' ' ')"
echo "ok [$caso]"
