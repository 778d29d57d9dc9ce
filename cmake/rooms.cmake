# The room of a path relative to the source tree, as the layer rules name
# rooms: the module folder under platform/, src/, tests/ or tools/
# (src/game, platform/display, tests/support), else the top folder (app, bench).
function(nz_room relative out)
  string(REGEX MATCH "^(platform|src|tests|tools)/[^/]+" room "${relative}")
  if(NOT room)
    string(REGEX MATCH "^[^/]+" room "${relative}")
  endif()
  set(${out} ${room} PARENT_SCOPE)
endfunction()
