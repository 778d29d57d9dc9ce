#!/usr/bin/env bash
# scripts/setup on systems it cannot install on, and through sudo: each run
# gets a folder of stand-in commands as its whole PATH (apt-get and sudo there
# or not, root or not) and nothing is installed for real.
set -u
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Stand-ins: dpkg-query knows no package, id answers $FAKE_UID, apt-get logs
# its front end and arguments, sudo starts its command in a fresh environment
# (as sudo's env_reset does) taking NAME=VALUE words from its command line.
stubs=$work/stubs
mkdir -p "$stubs"
for tool in bash grep env; do ln -s "$(command -v $tool)" "$stubs/$tool"; done
printf '#!%s\nexit 1\n' "$(command -v bash)" > "$stubs/dpkg-query"
printf '#!%s\necho "$FAKE_UID"\n' "$(command -v bash)" > "$stubs/id"
printf '#!%s\necho "${DEBIAN_FRONTEND:-unset} $*" >> "$APT_LOG"\n' "$(command -v bash)" > "$stubs/apt-get.stub"
printf '#!%s\nexec env -i PATH="$PATH" APT_LOG="$APT_LOG" "$@"\n' "$(command -v bash)" > "$stubs/sudo.stub"
chmod +x "$stubs"/*

# run NAME UID TOOLS...: setup with those stand-ins on PATH; its stderr in $work/NAME.err, apt's log in .apt.
run() {
    local name=$1 uid=$2
    shift 2
    local bin=$work/$name.bin
    mkdir -p "$bin"
    cp -P "$stubs"/bash "$stubs"/grep "$stubs"/env "$stubs"/dpkg-query "$stubs"/id "$bin/"
    for tool in "$@"; do cp "$stubs/$tool.stub" "$bin/$tool"; done
    : > "$work/$name.apt"
    PATH=$bin FAKE_UID=$uid APT_LOG=$work/$name.apt DEBIAN_FRONTEND= "$setup" > "$work/$name.out" 2> "$work/$name.err"
}

# Nothing to install with: one line naming the packages, a non-zero exit, apt never started.
for c in "no-apt 0" "no-apt-user 1000 sudo" "no-sudo 1000 apt-get"; do
    # shellcheck disable=SC2086
    set -- $c
    run "$@" && fail "$1: exits 0"
    [ "$(wc -l < "$work/$1.err")" -eq 1 ] || fail "$1: not one line: $(cat "$work/$1.err")"
    grep -q "libsdl2-dev .*appstream" "$work/$1.err" || fail "$1: the line names no packages: $(cat "$work/$1.err")"
    [ -s "$work/$1.apt" ] && fail "$1: apt-get ran: $(cat "$work/$1.apt")"
done
grep -q "no apt-get" "$work/no-apt.err" || fail "no-apt: says not why: $(cat "$work/no-apt.err")"
grep -q "no sudo" "$work/no-sudo.err" || fail "no-sudo: says not why: $(cat "$work/no-sudo.err")"

# As root and through sudo, apt runs without questions: the front end reaches it either way.
for c in "root 0 apt-get" "user 1000 apt-get sudo"; do
    # shellcheck disable=SC2086
    set -- $c
    run "$@" || fail "$1: exits non-zero: $(cat "$work/$1.err")"
    [ "$(grep -c '^noninteractive ' "$work/$1.apt")" -eq 2 ] || fail "$1: apt-get ran as: $(cat "$work/$1.apt")"
    grep -q "^noninteractive install .*desktop-file-utils appstream" "$work/$1.apt" || fail "$1: $(cat "$work/$1.apt")"
done
echo "1 passed, 0 failed"
