#!/usr/bin/env bash
# With no deployment file the local services still work: the trophy button
# opens the dashboard and the analytics file receives the menu's events.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/config" "$work/docs"
printf 'wait 1500\ntap 40 435\nwait 300\ndump %s\n' "$work/tree.json" > "$work/script"
out=$(XDG_CONFIG_HOME="$work/config" "$bin" --headless --documents "$work/docs" --script "$work/script" 2>&1) ||
    fail "run failed: $out"
grep -q "leaderboard: off\|analytics: off" <<<"$out" && fail "a local service is off: $out"
grep -q '"name": *"dashboard"' "$work/tree.json" || fail "the trophy button opened no dashboard"
grep -q '"event":"menu.openfeint"' "$work/docs/analytics.jsonl" || fail "no analytics line for the trophy button"
[ -f "$work/docs/leaderboard.sqlite" ] || fail "no leaderboard database"

# On Android the leaderboard stays off: no trophy button, no database.
rm -rf "$work/docs"
XDG_CONFIG_HOME="$work/config" "$bin" --headless --platform Android --documents "$work/docs" \
    --script "$work/script" > /dev/null 2>&1 || fail "Android run failed"
grep -q '"name": *"dashboard"' "$work/tree.json" && fail "Android opened a dashboard"
[ -f "$work/docs/leaderboard.sqlite" ] && fail "Android made a leaderboard database"
echo "1 passed, 0 failed"
