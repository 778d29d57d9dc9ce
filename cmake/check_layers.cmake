# Run by nz_module before a library compiles: every include of a module that
# the library may not use is reported, and the build stops.
#   MODULE  the module checked (platform/display, game, ...)
#   ALLOWED the modules it may include, itself among them
#   ROOT    the include root of the module family: "platform" or "src"
#   FILES   its sources and headers
#   STAMP   written when every include is allowed

cmake_policy(VERSION 3.25)
set(bad)
foreach(file ${FILES})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX MATCH "\"([^\"]+)\"" _ "${line}")
    set(path ${CMAKE_MATCH_1})
    if(ROOT STREQUAL "platform")
      # platform/<module>/...; nothing above the platform may be named.
      if(path MATCHES "^platform/([a-z_]+)/")
        set(target_module platform/${CMAKE_MATCH_1})
      elseif(path MATCHES "^(foundation|shapes|game|zindles|screens|tests|app)/")
        set(target_module ${CMAKE_MATCH_1})
      else()
        continue()
      endif()
    else()
      if(path MATCHES "^(foundation|shapes|game|zindles|screens)/")
        set(target_module ${CMAKE_MATCH_1})
      elseif(path MATCHES "^(platform/[a-z_]+)/")
        set(target_module ${CMAKE_MATCH_1})
      elseif(path MATCHES "^(tests|app)/")
        set(target_module ${CMAKE_MATCH_1})
      else()
        continue()
      endif()
    endif()
    if(NOT target_module IN_LIST ALLOWED)
      list(APPEND bad "${file}: includes \"${path}\" but ${MODULE} may not use ${target_module}")
    endif()
  endforeach()
endforeach()

if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "layer check failed:\n  ${text}")
endif()
file(WRITE ${STAMP} "")
