#!/usr/bin/env bash
# An install into a fresh prefix runs from there, from any working folder and
# through PATH, with its resources, desktop entry and icon in place; --version
# prints the project's version.
set -u
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || fail "install failed: $(cat "$work/install.log")"
for f in bin/nimbet-zindles share/nimbet-zindles/resources/images/ui/logo.png \
         share/applications/nimbet-zindles.desktop share/icons/hicolor/scalable/apps/nimbet-zindles.svg \
         share/icons/hicolor/48x48/apps/nimbet-zindles.png share/icons/hicolor/256x256/apps/nimbet-zindles.png; do
    [ -f "$prefix/$f" ] || fail "$f not installed"
done
[ -e "$prefix/share/nimbet-zindles/resources/icons" ] && fail "the theme's icons went into the resources"
[ -e "$prefix/share/nimbet-zindles/resources/.assetgen-stamp" ] && fail "the build stamp was installed"
grep -q '^Exec=nimbet-zindles$' "$prefix/share/applications/nimbet-zindles.desktop" || fail "desktop entry runs no binary"
grep -q '^Icon=nimbet-zindles$' "$prefix/share/applications/nimbet-zindles.desktop" || fail "desktop entry names no icon"
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$prefix/share/applications/nimbet-zindles.desktop" || fail "desktop entry is not valid"
fi

mkdir -p "$work/elsewhere"
cd "$work/elsewhere" || fail "no working folder"
for run in "$prefix/bin/nimbet-zindles" nimbet-zindles; do
    out=$(PATH="$prefix/bin:$PATH" $run --headless --frames 5 --documents "$work/docs" 2>&1) || fail "$run failed: $out"
    grep -qi "not found;.*missing\|cannot load" <<<"$out" && fail "$run misses its resources: $out"
done
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the run wrote into the working folder"

out=$("$prefix/bin/nimbet-zindles" --version) || fail "--version exits non-zero"
[ "$out" = "nimbet-zindles $version" ] || fail "--version says '$out', not $version"
echo "1 passed, 0 failed"
