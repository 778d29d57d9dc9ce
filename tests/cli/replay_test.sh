#!/usr/bin/env bash
# Headless runs replay: the same script with the same seed writes the same
# trace and the same pictures, byte for byte; another seed picks another
# answer. The chains, then the comets (drawn at random), strike the object.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

play() {  # play SEED NAME: one run into $work/NAME
    local dir=$work/$2
    mkdir -p "$dir"
    cat > "$dir/script" <<SCRIPT
wait 1000
scene level2
wait 1500
tap 80 90
wait 3000
screenshot $dir/picked.png
tap 160 65
wait 800
tap 240 90
wait 4000
screenshot $dir/later.png
SCRIPT
    "$bin" --headless --test-levels ${1:+--seed "$1"} --documents "$dir/docs" --trace "$dir/trace" \
        --script "$dir/script" > "$dir/out" 2>&1 || fail "run $2 failed: $(cat "$dir/out")"
}

play 7 a
play 7 b
play "" c
play "" d
for f in trace/events.jsonl picked.png later.png; do
    cmp -s "$work/a/$f" "$work/b/$f" || fail "two runs with seed 7 differ in $f"
    cmp -s "$work/c/$f" "$work/d/$f" || fail "two runs without a seed differ in $f"
done
grep -q '"op":"play"' "$work/a/trace/events.jsonl" || fail "no sound played"

answer() { grep -m1 "^Correct shape:" "$work/$1/out"; }
[ -n "$(answer a)" ] || fail "no answer printed"
changed=0
for seed in 1 2 3 4 5 6; do
    play "$seed" "s$seed"
    [ "$(answer "s$seed")" != "$(answer a)" ] && changed=1
done
[ "$changed" -eq 1 ] || fail "six other seeds all give the answer of seed 7: $(answer a)"
for bad in -1 x 1.5 18446744073709551616 ""; do
    out=$("$bin" --headless --seed "$bad" --frames 1 --documents "$work/docs" 2>&1)
    [ $? -eq 2 ] || fail "--seed '$bad' was taken"
    grep -q -- "--seed" <<<"$out" || fail "--seed '$bad' not reported: $out"
done
echo "1 passed, 0 failed"
