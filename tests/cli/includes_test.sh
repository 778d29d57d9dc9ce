#!/usr/bin/env bash
# The headers that most of the game includes bring only what they hold: the
# runtime none of the modules it hands out by reference, and the headers that
# keep a sound's handle or pass a collision on neither the audio module nor
# the physics world. So touching one module's header rebuilds the files that
# use it, not the whole game.
set -u -o pipefail
src=$1
cxx=$2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

reaches() {  # reaches HEADER: every project header it includes, one a line
    "$cxx" -std=c++20 -I"$src" -I"$src/src" -MM -x c++ "$src/$1" | tr -s ' \\' '\n\n' | sed -n "s#^$src/##p"
}

expect_not() {  # expect_not HEADER MODULE_HEADER...
    local header=$1 seen
    shift
    seen=$(reaches "$header") || { fail "$header does not compile on its own"; return; }
    for module in "$@"; do
        grep -qx "$module" <<<"$seen" && fail "$header brings $module"
    done
}

expect_not platform/runtime/runtime.h platform/audio/audio.h platform/display/display.h \
    platform/display/display_object.h platform/input/input.h platform/particles/particles.h \
    platform/physics/physics.h platform/scenes/scenes.h platform/storage/storage.h platform/textfx/textfx.h \
    platform/widgets/alerts.h platform/widgets/dashboard.h platform/widgets/web_panel.h
expect_not src/zindles/stage.h platform/audio/audio.h platform/physics/physics.h platform/runtime/runtime.h
for header in src/game/level_scene.h src/screens/menu_frame.h src/screens/screen_frame.h src/controls/toggle.h \
    platform/particles/particles.h; do
    expect_not "$header" platform/audio/audio.h platform/runtime/runtime.h
done
[ "$failed" -eq 0 ] || exit 1
echo "1 passed, 0 failed"
