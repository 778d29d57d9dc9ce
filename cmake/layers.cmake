# One static library per module, linking only the modules it may use, and a
# check of every target's includes against what it may use.
#
#   nz_module(<name> DIRS <folders>... [USES <modules>...] [PACKAGES <targets>...])
#
# makes the library nz_<name> from every .cpp under its folders. USES names the
# modules it may include and link (their own uses come with them); PACKAGES
# the outside libraries it links privately. Its includes are checked as below.
#
#   nz_check_includes(<target> FILES <files>... [USES <modules>...] [ROOMS <folders>...])
#
# checks the includes of any other target (the binary, a test folder, the
# benchmarks): its files may include the folders they live in, the modules of
# USES with theirs, and the folders of ROOMS alone (relative to the source
# tree: src/screens, tests/support). Before the target compiles, each include
# is found along the target's own include path (cmake/check_layers.cmake); one
# that reaches a folder outside what it may use fails the build, naming the
# file and the include.

include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/rooms.cmake)

# The rooms of `modules` and of every module they use.
function(nz_rooms_of_modules out)
  set(rooms)
  foreach(use ${ARGN})
    get_property(closure GLOBAL PROPERTY NZ_MAY_USE_${use})
    foreach(m ${use} ${closure})
      get_property(paths GLOBAL PROPERTY NZ_PATHS_${m})
      list(APPEND rooms ${paths})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES rooms)
  set(${out} ${rooms} PARENT_SCOPE)
endfunction()

# Adds the check to `target`: `label` names it in the messages, `allowed` the
# rooms its `files` may include.
function(nz_add_layer_check target label allowed files)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(search "$<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>")
  else()
    set(search "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  endif()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layers/${target}.ok)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_layers.cmake)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DLABEL=${label}" "-DALLOWED=${allowed}" "-DSEARCH=${search}"
            "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}" "-DBINARY_DIR=${CMAKE_BINARY_DIR}"
            "-DFILES=${files}" "-DSTAMP=${stamp}" -P ${script}
    DEPENDS ${files} ${script} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/rooms.cmake
    COMMENT "Checking the includes of ${label}" VERBATIM)
  add_custom_target(${target}_layers DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layers)
endfunction()

function(nz_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DIRS;USES;PACKAGES")
  set(sources)
  set(headers)
  set(selves)
  foreach(dir ${arg_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${dir}/*.cpp)
    file(GLOB_RECURSE h CONFIGURE_DEPENDS ${dir}/*.h)
    list(APPEND sources ${s})
    list(APPEND headers ${h})
    file(RELATIVE_PATH room ${CMAKE_SOURCE_DIR} ${dir})
    list(APPEND selves ${room})
  endforeach()
  if(sources)
    add_library(nz_${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(nz_${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(nz_${name} ${scope} ${CMAKE_SOURCE_DIR})
  target_link_libraries(nz_${name} ${scope} nz_warnings)
  set(may_use)
  foreach(use ${arg_USES})
    target_link_libraries(nz_${name} ${scope} nz_${use})
    get_property(closure GLOBAL PROPERTY NZ_MAY_USE_${use})
    list(APPEND may_use ${use} ${closure})
  endforeach()
  list(REMOVE_DUPLICATES may_use)
  set_property(GLOBAL PROPERTY NZ_MAY_USE_${name} ${may_use})
  set_property(GLOBAL PROPERTY NZ_PATHS_${name} ${selves})
  if(arg_PACKAGES)
    if(sources)
      target_link_libraries(nz_${name} PRIVATE ${arg_PACKAGES})
    else()
      target_link_libraries(nz_${name} INTERFACE ${arg_PACKAGES})
    endif()
  endif()

  nz_rooms_of_modules(allowed ${name})
  list(JOIN selves "+" label)
  nz_add_layer_check(nz_${name} ${label} "${allowed}" "${sources};${headers}")
endfunction()

function(nz_check_includes target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FILES;USES;ROOMS")
  set(selves)
  foreach(file ${arg_FILES})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${file})
    nz_room(${relative} room)
    list(APPEND selves ${room})
  endforeach()
  list(REMOVE_DUPLICATES selves)
  nz_rooms_of_modules(allowed ${arg_USES})
  list(APPEND allowed ${selves} ${arg_ROOMS})
  list(REMOVE_DUPLICATES allowed)
  list(JOIN selves "+" label)
  nz_add_layer_check(${target} ${label} "${allowed}" "${arg_FILES}")
endfunction()

# An interface library standing for several modules at once (nz_platform for
# the whole platform layer).
function(nz_umbrella name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  add_library(nz_${name} INTERFACE)
  set(may_use)
  foreach(use ${arg_USES})
    target_link_libraries(nz_${name} INTERFACE nz_${use})
    get_property(closure GLOBAL PROPERTY NZ_MAY_USE_${use})
    list(APPEND may_use ${use} ${closure})
  endforeach()
  list(REMOVE_DUPLICATES may_use)
  set_property(GLOBAL PROPERTY NZ_MAY_USE_${name} ${may_use})
endfunction()
