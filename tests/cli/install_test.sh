#!/usr/bin/env bash
# An install into a fresh prefix, stripped as `make install` strips it: every
# file where desktops look, a valid desktop entry and metainfo, a man page with
# every option, the icon sets' attribution and licences. The game runs from
# there with its pictures, from any folder, through PATH and after the prefix
# has moved. A tree configured in Debian's games layout keeps the desktop's
# files under share and moves only the game's data to share/games.
set -u
build=$1
version=$2
source=$3
generator=${4:-Ninja}  # the build's own, so the test needs no other
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for tool in desktop-file-validate appstreamcli readelf; do
    command -v $tool > /dev/null || fail "$tool is missing (scripts/setup installs it)"
done
app_id=org.nimbetzindles.NimbetZindles

# desktop_files PREFIX DATADIR BINDIR: every installed file is there, and nothing under DATADIR but the game's own.
desktop_files() {
    local p=$1 data=$2 bin=$3
    for f in "$bin/nimbet-zindles" "$data/nimbet-zindles/resources/images/ui/logo.png" \
             share/applications/nimbet-zindles.desktop share/icons/hicolor/scalable/apps/nimbet-zindles.svg \
             share/icons/hicolor/48x48/apps/nimbet-zindles.png share/icons/hicolor/256x256/apps/nimbet-zindles.png \
             share/metainfo/$app_id.metainfo.xml share/man/man6/nimbet-zindles.6 \
             share/doc/nimbet-zindles/ATTRIBUTION.md share/doc/nimbet-zindles/CC-BY-3.0.txt \
             share/doc/nimbet-zindles/Apache-2.0.txt; do
        [ -f "$p/$f" ] || fail "$f not installed under $p"
    done
    local stray
    stray=$(ls -A "$p/$data" | grep -vx nimbet-zindles)
    [ "$data" = share ] || [ -z "$stray" ] || fail "$data holds more than the game's data: $stray"
    [ -e "$p/$data/nimbet-zindles/resources/icons" ] && fail "the theme's icons went into the resources"
    [ -e "$p/$data/nimbet-zindles/resources/.assetgen-stamp" ] && fail "the build stamp was installed"
    return 0
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --strip > "$work/install.log" 2>&1 ||
    fail "install failed: $(cat "$work/install.log")"
desktop_files "$prefix" share bin
readelf -S "$prefix/bin/nimbet-zindles" | grep -q '\.symtab' && fail "the installed binary is not stripped"
readelf -S "$build/nimbet-zindles" | grep -q '\.symtab' || fail "the install stripped the build's own binary"

entry=$prefix/share/applications/nimbet-zindles.desktop
grep -q '^Exec=nimbet-zindles$' "$entry" || fail "desktop entry runs no binary"
grep -q '^Icon=nimbet-zindles$' "$entry" || fail "desktop entry names no icon"
desktop-file-validate "$entry" || fail "desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" > "$work/metainfo.log" 2>&1 ||
    fail "metainfo is not valid: $(cat "$work/metainfo.log")"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
    fail "metainfo's release is not $version"
grep -q '<launchable type="desktop-id">nimbet-zindles.desktop</launchable>' \
    "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "metainfo launches another desktop entry"

# The man page: its version, and every option --help lists (hyphens written \- in roff).
man=$prefix/share/man/man6/nimbet-zindles.6
grep -q "^\.TH NIMBET-ZINDLES 6 .*\"nimbet-zindles $version\"" "$man" || fail "man page is not of version $version"
for option in $("$prefix/bin/nimbet-zindles" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -qF -- "${option//-/\\-}" "$man" || fail "man page lacks $option"
done
for section in OPTIONS FILES ENVIRONMENT "EXIT STATUS"; do
    grep -q "^\.SH $section$" "$man" || fail "man page has no $section"
done
# It names the folders of this install, not those the tree was configured for.
grep -qF "$prefix/share/nimbet\-zindles/resources/" "$man" || fail "man page names other resources than $prefix's"
grep -qF "$prefix/share/doc/nimbet-zindles" "$man" || fail "man page names another documentation folder"

# Runs from the prefix draw what the build's own binary draws.
mkdir -p "$work/elsewhere"
printf 'wait 1500\nscreenshot %s\n' "$work/built.png" > "$work/built.script"
"$build/nimbet-zindles" --headless --documents "$work/built-docs" --script "$work/built.script" > /dev/null 2>&1 ||
    fail "the build's binary did not run"
cd "$work/elsewhere" || fail "no working folder"
runs() {
    local run=$1 name=$2
    printf 'wait 1500\nscreenshot %s\n' "$work/$name.png" > "$work/$name.script"
    out=$($run --headless --documents "$work/docs-$name" --script "$work/$name.script" 2>&1) ||
        fail "$run failed: $out"
    grep -qi "not found;.*missing\|cannot load" <<<"$out" && fail "$run misses its resources: $out"
    cmp -s "$work/built.png" "$work/$name.png" || fail "$run draws another menu than the build's binary"
}
runs "$prefix/bin/nimbet-zindles" by-path
PATH="$prefix/bin:$PATH" runs nimbet-zindles through-path
mv "$prefix" "$work/moved"
runs "$work/moved/bin/nimbet-zindles" moved
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the run wrote into the working folder"

out=$("$work/moved/bin/nimbet-zindles" --version) || fail "--version exits non-zero"
[ "$out" = "nimbet-zindles $version" ] || fail "--version says '$out', not $version"

# Debian's games layout: configured only (the binary and resources are the build's), it installs the
# desktop's files under share and the game's data under share/games, where its binary looks.
games=$work/games-tree
cmake -S "$source" -B "$games" -G "$generator" -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games \
      -DNZ_BUILD_BENCH=OFF > "$work/games.log" 2>&1 || fail "games layout: configure failed: $(tail "$work/games.log")"
looks=$(grep -o 'NZ_INSTALLED_RESOURCES=[^ ]*' "$games/compile_commands.json" | head -1 | tr -d '\\"')
[ "$looks" = NZ_INSTALLED_RESOURCES=../share/games/nimbet-zindles/resources ] ||
    fail "games layout: the binary would look in $looks"
cp "$build/nimbet-zindles" "$games/"
cp -r "$build/resources" "$games/resources"
cmake --install "$games" --prefix "$work/games" > "$work/games.log" 2>&1 ||
    fail "games layout: install failed: $(cat "$work/games.log")"
desktop_files "$work/games" share/games games
echo "1 passed, 0 failed"
