#!/usr/bin/env bash
# The binary from the outside: --help, the libraries it links, no display without --headless, a script
# that taps and takes screenshots at scale 1 and 2, a bad script line, bad
# options and arguments, warnings on stderr and the rest on stdout as it is
# printed, and SIGTERM during a long wait.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

png_size() {  # width and height from the IHDR chunk
    od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'
}

"$bin" --help | grep -q -- "--headless" || fail "--help lists no options"

# OAuth signs with libcrypto, which libcurl loads anyway: no liboauth, NSS or NSPR.
linked=$(ldd "$bin" | grep -E 'liboauth|libnss3|libnspr4')
[ -z "$linked" ] || fail "the binary links $linked"

env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --documents "$work/docs" >"$work/nd.out" 2>"$work/nd.err"
rc=$?
[ "$rc" -ne 0 ] || fail "no display yet exit 0"
[ "$(grep -c "No display available" "$work/nd.err")" -eq 1 ] || fail "no one-line no-display message: $(cat "$work/nd.err")"
[ ! -s "$work/nd.out" ] || fail "no display, and stdout says: $(cat "$work/nd.out")"
# Nothing else is said, not even libwayland's line about a missing XDG_RUNTIME_DIR.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR "$bin" --documents "$work/docs" 2>&1)
[ "$out" = "No display available; run with --headless" ] || fail "more than the no-display line: $out"

printf 'scene help\nwait 200\ntap 160 380\nscreenshot %s\n' "$work/one.png" > "$work/s1"
"$bin" --headless --documents "$work/docs" --script "$work/s1" > /dev/null 2>&1 || fail "script run failed"
[ "$(png_size "$work/one.png")" = "320 480" ] || fail "scale 1 picture is $(png_size "$work/one.png")"
printf 'scene help\nscreenshot %s\n' "$work/two.png" > "$work/s2"
"$bin" --headless --scale 2 --documents "$work/docs" --script "$work/s2" > /dev/null 2>&1 || fail "scale 2 run failed"
[ "$(png_size "$work/two.png")" = "640 960" ] || fail "scale 2 picture is $(png_size "$work/two.png")"
rm "$work/two.png"
"$bin" --headless --scale=2 --documents="$work/docs" --script="$work/s2" > /dev/null 2>&1 || fail "--scale=2 run failed"
[ "$(png_size "$work/two.png")" = "640 960" ] || fail "--scale=2 picture is $(png_size "$work/two.png")"

printf 'scene help\nwait 10\nbogus 1 2\n' > "$work/bad"
out=$("$bin" --headless --documents "$work/docs" --script "$work/bad" 2>&1 >/dev/null)
[ $? -ne 0 ] || fail "a bad script line exits 0"
grep -q '^script:3: unknown command "bogus"$' <<<"$out" || fail "bad line not reported by number: $out"

# A command line that cannot be run says why in one line, then where to look,
# and exits 2, whatever --help or --version beside it asks for.
while IFS='|' read -r args why; do
    # shellcheck disable=SC2086
    "$bin" $args >"$work/opt.out" 2>"$work/opt.err"
    rc=$?
    [ "$rc" -eq 2 ] || fail "$args exits $rc"
    [ ! -s "$work/opt.out" ] || fail "$args prints on stdout: $(cat "$work/opt.out")"
    printf 'nimbet-zindles: %s\nTry '"'"'nimbet-zindles --help'"'"' for more information.\n' "$why" |
        cmp -s - "$work/opt.err" || fail "$args says: $(cat "$work/opt.err")"
done <<'CASES'
--bogus|unknown option --bogus
--help --bogus|unknown option --bogus
--bogus --version|unknown option --bogus
--version -x|unknown option -x
--help=yes|option --help takes no value
--headless --scale|--scale needs a value
level7|unexpected argument level7
CASES
"$bin" --scale=2 --frames=3 --help | grep -q -- "--scale=2" || fail "--help beside good options shows no help"
"$bin" --version | grep -q '^nimbet-zindles [0-9]' || fail "--version prints no version"

# Each of these is a clear error and a non-zero exit, never a silent run.
printf 'scene demo\nscreenshot /dev/full\n' > "$work/full"
for args in "--scale nan" "--scale 1e-300" "--scale 2abc" "--scale 9" "--scale=" "--frames 5x" "--frames -1" \
            "--frames=-1" "--script $work" "--scene no-such-scene" "--script $work/full"; do
    # shellcheck disable=SC2086
    out=$("$bin" --headless --documents "$work/docs" $args 2>&1)
    [ $? -ne 0 ] || fail "$args exits 0"
    [ -n "$out" ] || fail "$args says nothing"
done

# A bare loading scene has no level to load: a line, then the menu.
printf 'scene loadlevel\nwait 1000\nexpect-scene mainmenu\n' > "$work/bare"
out=$("$bin" --headless --documents "$work/docs" --script "$work/bare" 2>&1 >/dev/null) || fail "bare loadlevel: $out"
grep -q '^No level to load; back to the menu$' <<<"$out" || fail "bare loadlevel said nothing on stderr: $out"

# Warnings go to stderr and the rest to stdout; the trace keeps both alike.
printf 'scene level2\nwait 100\n' > "$work/lines"
"$bin" --headless --test-levels --documents "$work/docs" --resources "$work/none" --trace "$work/lines.trace" \
    --script "$work/lines" >"$work/lines.out" 2>"$work/lines.err"
grep -q '^Resources folder .* not found' "$work/lines.err" || fail "no missing-resources warning on stderr"
grep -q '^Image not found: ' "$work/lines.err" || fail "no missing-image warning on stderr"
grep -q '^Correct shape: ' "$work/lines.out" || fail "no answer line on stdout"
grep -q 'not found' "$work/lines.out" && fail "warnings on stdout: $(grep 'not found' "$work/lines.out" | head -3)"
for line in '^Resources folder .* not found' '^Correct shape: '; do
    grep -q "$line" "$work/lines.trace/console.log" || fail "the trace's console.log lacks $line"
done

# SIGTERM ends a run in the middle of a wait, through the usual exit path.
printf 'wait 1e12\n' > "$work/long"
"$bin" --headless --documents "$work/docs" --trace "$work/trace" --script "$work/long" > "$work/long.out" 2>&1 &
pid=$!
for _ in $(seq 300); do [ -s "$work/trace/events.jsonl" ] && break; sleep 0.1; done
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "SIGTERM did not end the run"; }
wait "$pid"
rc=$?
[ "$rc" -eq 143 ] || fail "SIGTERM during a wait: exit $rc"
grep -q '^Quitting on SIGTERM$' "$work/trace/console.log" || fail "SIGTERM was not taken by the run"

# A console line reaches a redirected stdout while the run goes on, not at exit.
printf 'scene level2\nwait 1e12\n' > "$work/held"
"$bin" --headless --test-levels --documents "$work/docs" --script "$work/held" > "$work/held.out" 2>/dev/null &
pid=$!
for _ in $(seq 300); do grep -q '^Correct shape: ' "$work/held.out" && break; sleep 0.1; done
grep -q '^Correct shape: ' "$work/held.out"
seen=$?
kill -TERM "$pid"
wait "$pid"
[ "$seen" -eq 0 ] || fail "stdout held its lines while the run went on"

echo "1 passed, 0 failed"
