# One static library per module, linking only the modules it may use.
#
#   nz_module(<name> DIRS <folders>... ROOT <platform|src> [USES <modules>...] [PACKAGES <targets>...])
#
# makes the library nz_<name> from every .cpp under its folders. USES names the
# modules it may include and link (their own uses come with them); PACKAGES
# the outside libraries it links privately. Before the library compiles, its
# sources are checked: an include of a module outside what it may use fails
# the build, naming the file and the include.

set(NZ_LAYER_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)

function(nz_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ROOT" "DIRS;USES;PACKAGES")
  set(sources)
  set(headers)
  set(selves)
  foreach(dir ${arg_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${dir}/*.cpp)
    file(GLOB_RECURSE h CONFIGURE_DEPENDS ${dir}/*.h)
    list(APPEND sources ${s})
    list(APPEND headers ${h})
    get_filename_component(leaf ${dir} NAME)
    if(arg_ROOT STREQUAL "platform")
      list(APPEND selves platform/${leaf})
    else()
      list(APPEND selves ${leaf})
    endif()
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
  set(may_use ${name})
  foreach(use ${arg_USES})
    target_link_libraries(nz_${name} ${scope} nz_${use})
    get_property(closure GLOBAL PROPERTY NZ_MAY_USE_${use})
    list(APPEND may_use ${use} ${closure})
  endforeach()
  list(REMOVE_DUPLICATES may_use)
  set_property(GLOBAL PROPERTY NZ_MAY_USE_${name} ${may_use})
  if(arg_PACKAGES)
    if(sources)
      target_link_libraries(nz_${name} PRIVATE ${arg_PACKAGES})
    else()
      target_link_libraries(nz_${name} INTERFACE ${arg_PACKAGES})
    endif()
  endif()

  # Module names as they appear in include paths: platform_display -> platform/display.
  set(allowed ${selves})
  foreach(m ${may_use})
    get_property(paths GLOBAL PROPERTY NZ_PATHS_${m})
    list(APPEND allowed ${paths})
  endforeach()
  set_property(GLOBAL PROPERTY NZ_PATHS_${name} ${selves})
  list(JOIN selves "+" self)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layers/${name}.ok)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DMODULE=${self}" "-DALLOWED=${allowed}" "-DROOT=${arg_ROOT}"
            "-DFILES=${sources};${headers}" "-DSTAMP=${stamp}" -P ${NZ_LAYER_CHECK_SCRIPT}
    DEPENDS ${sources} ${headers} ${NZ_LAYER_CHECK_SCRIPT}
    COMMENT "Checking the includes of ${self}" VERBATIM)
  add_custom_target(nz_${name}_layers DEPENDS ${stamp})
  add_dependencies(nz_${name} nz_${name}_layers)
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
