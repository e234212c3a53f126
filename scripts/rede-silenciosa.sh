# A network of one's own between this host and a server that can be made silent, for tests:
# a network namespace, a veth pair with a /30 of private addresses that no interface of the
# host uses, and nftables rules inside the namespace that drop every packet. Only the
# namespace's own addresses are ever targets; nothing of the host's network is touched.
# Sourced, then:
#   rs_prepara               creates the namespace and the pair; sets RS_NS (the namespace),
#                            RS_HOST (this side's address) and RS_SERVIDOR (the server's)
#   rs_executa <cmd...>      runs a command inside the namespace
#   rs_silencia              drops every packet inside the namespace from now on
#   rs_limpa                 removes the namespace, the pair and the rules (safe to repeat)
# Needs root and the iproute2 and nftables packages. Every function returns non-zero with a
# message on stderr when it fails.

rs_prepara() {
  [ "$(id -u)" = 0 ] || { echo "a rede do teste precisa de root" >&2; return 1; }
  command -v ip >/dev/null || { echo "ip ausente (pacote iproute2)" >&2; return 1; }
  command -v nft >/dev/null || { echo "nft ausente (pacote nftables)" >&2; return 1; }
  local sufixo a b tentativa
  sufixo="$$$RANDOM"; sufixo=${sufixo: -8}
  RS_NS="tvxsil$sufixo"; RS_VETH_HOST="tvh$sufixo"; RS_VETH_SERV="tvs$sufixo"
  # A /30 inside 10.213.0.0/16 that no address or route of the host reaches yet.
  for tentativa in $(seq 50); do
    a=$((RANDOM % 256)); b=$(( (RANDOM % 64) * 4 ))
    RS_HOST="10.213.$a.$((b + 1))"; RS_SERVIDOR="10.213.$a.$((b + 2))"
    ip -4 addr show | grep -q "inet 10\.213\.$a\.$((b + 1))/\|inet 10\.213\.$a\.$((b + 2))/" && continue
    ip -4 route get "$RS_SERVIDOR" 2>/dev/null | grep -q "dev lo\|10\.213\." && continue
    ip -4 route show | grep -q "^10\.213\.$a\.$b/" && continue
    break
  done
  ip netns add "$RS_NS" || { echo "namespace $RS_NS não criado" >&2; return 1; }
  RS_CRIADA=1
  ip link add "$RS_VETH_HOST" type veth peer name "$RS_VETH_SERV" || { echo "par veth não criado" >&2; return 1; }
  ip link set "$RS_VETH_SERV" netns "$RS_NS" || return 1
  ip addr add "$RS_HOST/30" dev "$RS_VETH_HOST" && ip link set "$RS_VETH_HOST" up || return 1
  ip -n "$RS_NS" addr add "$RS_SERVIDOR/30" dev "$RS_VETH_SERV" && ip -n "$RS_NS" link set "$RS_VETH_SERV" up \
    && ip -n "$RS_NS" link set lo up || return 1
}

rs_executa() { ip netns exec "$RS_NS" "$@"; }

rs_silencia() {
  ip netns exec "$RS_NS" nft -f - <<NFT
table inet tavex_silencio {
  chain entrada { type filter hook input priority 0; policy drop; }
  chain saida { type filter hook output priority 0; policy drop; }
}
NFT
}

rs_limpa() {
  [ -n "${RS_CRIADA:-}" ] || return 0
  ip link del "$RS_VETH_HOST" 2>/dev/null
  ip netns del "$RS_NS" 2>/dev/null
  RS_CRIADA=""
}
