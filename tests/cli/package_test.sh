#!/usr/bin/env bash
# `cpack -G DEB` in the build: a package of this version holding exactly what
# an install under /usr holds, its binary stripped, depending on the libraries
# the binary links and the fonts it draws with; unpacked, its game starts.
set -u
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -20 "$work/cpack.log")"
deb=$work/out/nimbet-zindles_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = nimbet-zindles ] || fail "package is named $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version is $(field Version), not $version"
[ "$(field Section)" = games ] || fail "package section is $(field Section)"
depends=$(field Depends)
# depends NAME [BOUND]: Depends names the package, with a version bound when BOUND is given.
depends() {
    tr ',' '\n' <<<"$depends" | awk -v name="$1" -v bound="${2:-}" \
        '$1 == name && (bound == "" ? NF == 1 : $2 == "(>=") { found = 1 } END { exit !found }' ||
        fail "Depends lacks $1${2:+ with a version}: $depends"
}
# From dpkg-shlibdeps: the binary's own libraries.
for lib in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 libcurl4 libsqlite3-0 libsecret-1-0; do
    depends $lib bound
done
for font in fonts-comic-neue fonts-bebas-neue fonts-urw-base35 fonts-dejavu-core; do depends $font; done

# The same files as an install under /usr.
DESTDIR=$work/root cmake --install "$build" --prefix /usr > "$work/install.log" 2>&1 ||
    fail "install failed: $(cat "$work/install.log")"
(cd "$work/root" && find . -type f | sort) > "$work/installed"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort > "$work/packaged"
diff "$work/installed" "$work/packaged" > "$work/diff" || fail "package and install differ: $(cat "$work/diff")"

dpkg-deb -x "$deb" "$work/unpacked"
game=$work/unpacked/usr/bin/nimbet-zindles
readelf -S "$game" | grep -q '\.symtab' && fail "the packaged binary is not stripped"
out=$(cd "$work" && "$game" --headless --frames 5 --documents "$work/docs" 2>&1) || fail "the packaged game failed: $out"
grep -qi "not found;.*missing\|cannot load" <<<"$out" && fail "the packaged game misses its resources: $out"
echo "1 passed, 0 failed"
