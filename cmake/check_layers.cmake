# Run before a target compiles: each #include of its files is found as the
# compiler would find it (a quoted one beside the file first, then along the
# include path), whatever its spelling ("../game/x.h", <game/x.h>,
# "src/game/x.h"), and the room of the source tree it reaches must be one the
# target may use; otherwise the build stops, naming the file and the include.
#   LABEL       what is checked, for the messages (src/game, tests/controls...)
#   ALLOWED     the rooms it may include, its own among them: folders of the
#               source tree (platform/display, src/game, tests/support, app)
#   SEARCH      the target's include directories, in order
#   SOURCE_DIR  the source tree; BINARY_DIR, the build tree, holds no room
#   FILES       its sources and headers
#   STAMP       written when every include is allowed
# The source tree and src/ are searched after the target's own path, as any
# target of the game would: a header that only the game's targets include
# cannot reach up through the path they give it.

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/rooms.cmake)

file(REAL_PATH ${SOURCE_DIR} SOURCE_DIR)
file(REAL_PATH ${BINARY_DIR} BINARY_DIR)
set(search ${SEARCH} ${SOURCE_DIR} ${SOURCE_DIR}/src)
list(REMOVE_DUPLICATES search)
set(bad)
foreach(file ${FILES})
  get_filename_component(here ${file} DIRECTORY)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(NOT line MATCHES "^[ \t]*#[ \t]*include(_next)?[ \t]*([\"<])([^\">]+)[\">]")
      list(APPEND bad "${file}: \"${line}\" names no file the check can follow")
      continue()
    endif()
    set(path ${CMAKE_MATCH_3})
    set(dirs ${search})
    if(CMAKE_MATCH_2 STREQUAL "\"")
      list(PREPEND dirs ${here})
      set(spelled "\"${path}\"")
    else()
      set(spelled "<${path}>")
    endif()
    set(found)
    foreach(dir ${dirs})
      if(EXISTS "${dir}/${path}" AND NOT IS_DIRECTORY "${dir}/${path}")
        file(REAL_PATH "${dir}/${path}" found)
        break()
      endif()
    endforeach()
    if(NOT found)
      continue()  # the system's and the libraries' headers
    endif()
    cmake_path(IS_PREFIX BINARY_DIR "${found}" NORMALIZE generated)
    cmake_path(IS_PREFIX SOURCE_DIR "${found}" NORMALIZE inside)
    if(generated OR NOT inside)
      continue()
    endif()
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${found})
    nz_room(${relative} room)
    if(NOT room IN_LIST ALLOWED)
      set(where "")
      if(NOT path STREQUAL relative AND NOT "src/${path}" STREQUAL relative)
        set(where " (${relative})")
      endif()
      list(APPEND bad "${file}: includes ${spelled}${where} but ${LABEL} may not use ${room}")
    endif()
  endforeach()
endforeach()

if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "layer check failed:\n  ${text}")
endif()
file(WRITE ${STAMP} "")
