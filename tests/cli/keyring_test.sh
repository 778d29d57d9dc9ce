#!/usr/bin/env bash
# A session bus that takes the connection and never answers (a socket that
# listens and is never read): --reset, which removes the Twitter pair from the
# keyring, still plays its frames and exits; in a long run the keyring's
# deadline passes with one line, and SIGTERM still ends the run.
set -u
bin=$1
work=$(mktemp -d)
peer=
trap '[ -n "$peer" ] && kill "$peer" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

perl -MIO::Socket::UNIX -e \
    'my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 4) or die "$!\n"; sleep 600' \
    "$work/bus" < /dev/null > /dev/null 2>&1 &
peer=$!
for _ in $(seq 100); do [ -S "$work/bus" ] && break; sleep 0.05; done
[ -S "$work/bus" ] || fail "no silent bus"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"

timeout -s KILL 60 "$bin" --headless --reset --frames 120 --documents "$work/docs" > "$work/short.out" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "120 frames with a silent bus: exit $rc: $(cat "$work/short.out")"

printf 'wait 1e12\n' > "$work/long"
"$bin" --headless --reset --documents "$work/docs" --trace "$work/trace" --script "$work/long" > "$work/long.out" 2>&1 &
pid=$!
line="secrets: the desktop keyring did not answer within 2 s; nothing is stored"
for _ in $(seq 300); do grep -qxF "$line" "$work/trace/console.log" 2>/dev/null && break; sleep 0.1; done
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "SIGTERM did not end a run waiting on the keyring"; }
wait "$pid"
rc=$?
grep -qxF "$line" "$work/trace/console.log" || fail "no deadline line: $(cat "$work/long.out")"
[ "$(grep -c '^secrets:' "$work/trace/console.log")" -eq 1 ] || fail "more than one keyring line"
[ "$rc" -eq 143 ] || fail "SIGTERM while the keyring was silent: exit $rc"
echo "1 passed, 0 failed"
