#!/bin/sh
# A lossy, slow link for the room tests: two network namespaces (server side, client side)
# whose tap interfaces hang on two vde switches joined by a wirefilter wire (delay and jitter
# both ways; this kernel has no netem), with nftables dropping a share of the UDP arriving on
# each side. Needs root, ip, nft, vde_switch and wirefilter.
#
#   rooms_lossy_link.sh up DIR OWNER_PID [DELAY_MS JITTER_MS LOSS_IN_10]
#   rooms_lossy_link.sh down DIR
#
# up prints "SERVER_NS CLIENT_NS SERVER_IP CLIENT_IP" and leaves a watchdog that takes
# everything down once OWNER_PID is gone, so a test that crashes leaves nothing behind.
# down is safe to repeat and kills only the processes it started (checked by name).
set -u

die() { echo "rooms_lossy_link: $*" >&2; exit 1; }

kill_started() {  # pidfile, expected command name
    [ -f "$1" ] || return 0
    pid=$(cat "$1" 2>/dev/null)
    if [ -n "$pid" ] && [ "$(cat /proc/"$pid"/comm 2>/dev/null)" = "$2" ]; then
        kill "$pid" 2>/dev/null
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            [ "$(cat /proc/"$pid"/comm 2>/dev/null)" = "$2" ] || break
            [ "$(awk '{print $3}' /proc/"$pid"/stat 2>/dev/null)" = Z ] && break
            sleep 0.05
        done
        kill -9 "$pid" 2>/dev/null
    fi
    rm -f "$1"
}

down() {
    dir=$1
    [ -d "$dir" ] || return 0
    kill_started "$dir/watchdog.pid" sh
    kill_started "$dir/wire.pid" wirefilter
    kill_started "$dir/switch_s.pid" vde_switch
    kill_started "$dir/switch_c.pid" vde_switch
    if [ -f "$dir/namespaces" ]; then
        for ns in $(cat "$dir/namespaces"); do ip netns del "$ns" 2>/dev/null; done
    fi
    rm -rf "$dir"
}

case "${1:-}" in
down)
    [ $# -eq 2 ] || die "usage: $0 down DIR"
    down "$2"
    exit 0
    ;;
up)
    [ $# -ge 3 ] || die "usage: $0 up DIR OWNER_PID [DELAY_MS JITTER_MS LOSS_IN_10]"
    ;;
*)
    die "usage: $0 up|down DIR ..."
    ;;
esac

dir=$2 owner=$3 delay=${4:-100} jitter=${5:-20} loss=${6:-1}
[ "$(id -u)" -eq 0 ] || die "needs root (network namespaces)"
for tool in ip nft vde_switch wirefilter; do
    command -v "$tool" >/dev/null 2>&1 || die "needs $tool (Debian: iproute2, nftables, vde2)"
done
[ -c /dev/net/tun ] || die "needs /dev/net/tun for the tap interfaces"

down "$dir"
mkdir -p "$dir" || die "cannot make $dir"
ns_s=bhrooms-s-$owner ns_c=bhrooms-c-$owner
echo "$ns_s $ns_c" >"$dir/namespaces"
fail() { echo "rooms_lossy_link: $*" >&2; down "$dir"; exit 1; }

ip netns add "$ns_s" || fail "cannot add namespace $ns_s"
ip netns add "$ns_c" || fail "cannot add namespace $ns_c"
ip netns exec "$ns_s" vde_switch -s "$dir/sw_s" -t bh0 -d -p "$dir/switch_s.pid" </dev/null >/dev/null 2>&1 ||
    fail "vde_switch for the server side did not start"
ip netns exec "$ns_c" vde_switch -s "$dir/sw_c" -t bh0 -d -p "$dir/switch_c.pid" </dev/null >/dev/null 2>&1 ||
    fail "vde_switch for the client side did not start"
wirefilter -v "$dir/sw_s:$dir/sw_c" -d "$delay+${jitter}U" --daemon --pidfile "$dir/wire.pid" \
    </dev/null >/dev/null 2>&1 || fail "wirefilter did not start"

for side in s c; do
    if [ $side = s ]; then ns=$ns_s ip=10.77.0.1; else ns=$ns_c ip=10.77.0.2; fi
    ip -n "$ns" link set lo up || fail "no loopback in $ns"
    ip -n "$ns" addr add "$ip/24" dev bh0 || fail "no tap interface in $ns"
    ip -n "$ns" link set bh0 up || fail "cannot raise bh0 in $ns"
    # Dropped on arrival, not on sending: a sender's own drop would be an error to it.
    printf '%s\n' "table inet bh_loss {" \
        "  chain in { type filter hook input priority 0; policy accept;" \
        "    iifname \"bh0\" meta l4proto udp numgen random mod 10 < $loss drop; }" \
        "}" | ip netns exec "$ns" nft -f - || fail "nftables refused the loss rule in $ns"
done

# The watchdog: when the owner goes (a crash, a kill), so does the link.
setsid sh -c 'while kill -0 "$1" 2>/dev/null && [ -d "$2" ]; do sleep 0.5; done; exec "$3" down "$2"' \
    sh "$owner" "$dir" "$0" </dev/null >/dev/null 2>&1 &
echo $! >"$dir/watchdog.pid"
echo "$ns_s $ns_c 10.77.0.1 10.77.0.2"
