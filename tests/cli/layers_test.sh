#!/usr/bin/env bash
# The layer check on a small tree of its own: a foundation, a game on it, the
# binary, a test folder and its support. Each planted include reaches a room
# its file may not use, by another spelling or from another kind of folder,
# and must stop the build naming the file and the room; the tree as it stands
# builds.
set -u
cmake_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

tree=$work/tree
mkdir -p "$tree"/src/foundation "$tree"/src/game "$tree"/app "$tree"/tests/game "$tree"/tests/support
cat > "$tree/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(layers CXX)
add_library(nz_warnings INTERFACE)
include($cmake_dir/layers.cmake)
foreach(room foundation game)
  set(uses)
  if(room STREQUAL "game")
    set(uses USES foundation)
  endif()
  nz_module(\${room} DIRS \${CMAKE_SOURCE_DIR}/src/\${room} \${uses})
  target_include_directories(nz_\${room} PUBLIC \${CMAKE_SOURCE_DIR}/src)
endforeach()
add_executable(app app/main.cpp)
target_link_libraries(app PRIVATE nz_game)
nz_check_includes(app FILES \${CMAKE_SOURCE_DIR}/app/main.cpp USES game)
add_executable(tests_game tests/game/high_test.cpp)
target_link_libraries(tests_game PRIVATE nz_game)
nz_check_includes(tests_game FILES \${CMAKE_SOURCE_DIR}/tests/game/high_test.cpp USES game ROOMS tests/support)
CMAKE
printf '#pragma once\ninline int low() { return 1; }\n' > "$tree/src/foundation/low.h"
printf '#include "foundation/low.h"\nint lowAgain() { return low(); }\n' > "$tree/src/foundation/low.cpp"
printf '#pragma once\n#include "foundation/low.h"\ninline int high() { return low() + 1; }\n' > "$tree/src/game/high.h"
printf '#include "game/high.h"\nint highAgain() { return high(); }\n' > "$tree/src/game/high.cpp"
printf '#include "game/high.h"\nint main() { return high() - 2; }\n' > "$tree/app/main.cpp"
printf '#pragma once\ninline int fixture() { return 2; }\n' > "$tree/tests/support/fixture.h"
printf '#include "game/high.h"\n#include "tests/support/fixture.h"\nint main() { return high() - fixture(); }\n' \
    > "$tree/tests/game/high_test.cpp"

cmake -S "$tree" -B "$work/build" -G Ninja > "$work/configure.log" 2>&1 || fail "configure: $(cat "$work/configure.log")"
cmake --build "$work/build" > "$work/build.log" 2>&1 || fail "the clean tree: $(cat "$work/build.log")"

# plant TARGET FILE ROOM LINE...: the lines on top of FILE stop TARGET's build, naming FILE and ROOM.
plant() {
    local target=$1 name=$2 file=$tree/$2 room=$3
    shift 3
    cp "$file" "$work/kept"
    { printf '%s\n' "$@"; cat "$work/kept"; } > "$file"
    if cmake --build "$work/build" --target "$target" > "$work/out" 2>&1; then
        fail "$name with '$*' built"
    fi
    grep -q "$file: .*may not use $room" "$work/out" || grep -q "$file: .*names no file" "$work/out" ||
        fail "$name with '$*' not reported: $(cat "$work/out")"
    cp "$work/kept" "$file"
}
plant nz_foundation src/foundation/low.cpp src/game '#include "game/high.h"'
plant nz_foundation src/foundation/low.cpp src/game '#include <game/high.h>'
plant nz_foundation src/foundation/low.cpp src/game '#include "src/game/high.h"'
plant nz_foundation src/foundation/low.cpp src/game '#include "../game/high.h"'
plant nz_foundation src/foundation/low.h src/game '#include "../../src/./game/high.h"'
plant nz_foundation src/foundation/low.cpp tests/support '#include "tests/support/fixture.h"'
plant nz_foundation src/foundation/low.cpp src/game '#define PLANTED "game/high.h"' '#include PLANTED'
plant app app/main.cpp tests/support '#include "tests/support/fixture.h"'
plant app app/main.cpp tests/game '#include "../tests/game/high_test.cpp"'
plant tests_game tests/game/high_test.cpp app '#include "app/main.cpp"'

cmake --build "$work/build" > "$work/build.log" 2>&1 || fail "the tree again: $(cat "$work/build.log")"
echo "1 passed, 0 failed"
